// Output files on POSIX systems: temporary files made with O_TMPFILE have no
// name until they are linked in, so the system removes them however the
// program ends.
#include "tools/plxhost/files/output_file.h"

#include "tools/plxhost/files/file_names.h"
#include "tools/plxhost/files/interrupt_cleanup.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

std::string systemError() { return std::strerror(errno); }

namespace {
// As many links as the system itself follows before it gives up.
constexpr int linkLimit = 40;
// Enough tries that only a folder that refuses new names runs out of them.
constexpr int nameAttempts = 100;

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string folderOrHere(const std::string& path) {
  const std::string folder = folderOf(path);
  return folder.empty() ? "." : folder;
}

// The file a path names once its symbolic links are followed; a link to a
// file that does not exist yet names that file.
bool followLinks(const std::string& path, std::string& file, std::string& reason) {
  file = path;
  for (int step = 0; step < linkLimit; ++step) {
    struct stat status;
    if (::lstat(file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
    std::vector<char> buffer(static_cast<size_t>(status.st_size > 0 ? status.st_size : 255) + 2);
    const ssize_t length = ::readlink(file.c_str(), buffer.data(), buffer.size() - 1);
    if (length < 0) {
      reason = systemError();
      return false;
    }
    const std::string named(buffer.data(), static_cast<size_t>(length));
    file = named.compare(0, 1, "/") == 0 ? named : folderOf(file) + named;
  }
  reason = std::strerror(ELOOP);
  return false;
}

mode_t creationMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool mayWrite(const std::string& path) {
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Whether a file may be put in place of the one there: the folder takes
// new names, and its sticky bit, if set, lets this user remove the old.
bool folderTakesReplacement(const std::string& file, const struct stat& status) {
  const std::string folder = folderOrHere(file);
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return false;
  struct stat folderStatus;
  if (::stat(folder.c_str(), &folderStatus) != 0) return false;
  const uid_t user = ::geteuid();
  return !(folderStatus.st_mode & S_ISVTX) || user == 0 || status.st_uid == user ||
         folderStatus.st_uid == user;
}

bool refusedByFolder(int failure) {
  return failure == EACCES || failure == EPERM;
}

// Unnamed files need a filesystem that has them; the others answer so.
bool noUnnamedFiles(int failure) {
  return failure == EOPNOTSUPP || failure == EISDIR || failure == EINVAL || failure == ENOSYS;
}

// An unnamed file linked under a name, through /proc where AT_EMPTY_PATH
// needs a privilege the user may lack.
bool linkUnnamed(int fd, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno == EEXIST) return false;
  return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}
}  // namespace

void holdClosedStandardStreams() {
  for (int stream = 0; stream <= 2; ++stream)
    if (::fcntl(stream, F_GETFD) < 0 && errno == EBADF) {
      // Read-only, so that writing there still fails as on a closed stream.
      const int held = ::open("/dev/null", O_RDONLY);
      if (held >= 0 && held != stream) {
        ::dup2(held, stream);
        ::close(held);
      }
    }
}

bool OutputFile::inspect(const std::string& target, OutputTarget& found, std::string& reason) {
  struct stat status;
  if (::stat(target.c_str(), &status) != 0) {
    if (errno != ENOENT) {
      reason = systemError();
      return false;
    }
    found.kind = OutputTarget::Missing;
    return followLinks(target, found.file, reason);
  }
  if (S_ISDIR(status.st_mode)) {
    found.kind = OutputTarget::Folder;
    return true;
  }
  if (!S_ISREG(status.st_mode)) {
    found.kind = OutputTarget::Other;
    return true;
  }
  found.kind = OutputTarget::Regular;
  if (!followLinks(target, found.file, reason)) return false;
  found.writable = mayWrite(found.file);
  if (!found.writable) found.refusal = systemError();
  found.otherNames = status.st_nlink > 1;
  found.replaceable = folderTakesReplacement(found.file, status);
  // Not setuid or setgid, as cp: a new file under the name is no grant.
  found.mode = status.st_mode & 0777;
  found.owner = status.st_uid;
  found.group = status.st_gid;
  return true;
}

bool OutputFile::openStandardOutput(std::string& reason) {
  const int flags = ::fcntl(1, F_GETFL);
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
    reason = "it is closed";
    return false;
  }
  destination = 1;
  return true;
}

bool OutputFile::openDestination(const std::string& file, std::string& reason) {
  // A file is read too, for its old content; a file the user may write but
  // not read is refused when that is kept. Never a blocking open: a FIFO
  // that has no reader is refused as the system says.
  int opened = destinationIsFile ? ::open(file.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
  if (opened < 0) opened = ::open(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (opened < 0) {
    reason = systemError();
    return false;
  }
  destination = opened;
  destinationIsOwn = true;
  return true;
}

namespace {
const char* temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}
}  // namespace

bool OutputFile::openGathering(std::string& reason) {
  const char* folder = temporaryFolder();
  int opened = ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (opened < 0 && noUnnamedFiles(errno)) {
    // A named one, removed at once.
    std::string pattern = std::string(folder) + "/plxhost-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    HeldInterrupts held;
    opened = ::mkstemp(name.data());
    if (opened >= 0) ::unlink(name.data());
  }
  if (opened < 0) {
    reason = "no temporary file in " + std::string(folder) + " to gather it in: " + systemError();
    return false;
  }
  fd = opened;
  gatheringFolder = folder;
  return true;
}

namespace {
// Where the old content of a file written in place may have to stay: the
// target's name, to tell whose it is, where that leaves room.
std::string keptPrefix(const std::string& target) {
  const std::string own = fileName(target);
  return std::string(temporaryFolder()) + "/" + (own.size() + 12 <= NAME_MAX ? own : "plxhost") +
         ".old-";
}
}  // namespace

bool OutputFile::openKept(std::string& reason) {
  int opened = ::open(temporaryFolder(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (opened < 0 && noUnnamedFiles(errno)) {
    // Named, as it may have to stay should putting it back fail; removed
    // by the handlers of interrupt_cleanup.h until then.
    HeldInterrupts held;
    for (int attempt = 0; attempt < nameAttempts && opened < 0; ++attempt) {
      const std::string name = keptPrefix(targetPath) + temporaryNameSuffix();
      opened = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (opened < 0 && errno == EEXIST) continue;
      if (opened < 0) break;
      keptPath = name;
      keptSlot = registerForRemoval(name);
      if (keptSlot < 0) {
        kept = opened;
        reason = "its temporary name is too long to keep for removal";
        return false;
      }
    }
  }
  if (opened < 0) {
    reason = systemError();
    return false;
  }
  kept = opened;
  return true;
}

std::string OutputFile::nameKept(std::string& reason) {
  HeldInterrupts held;
  if (!keptPath.empty()) {
    forgetForRemoval(keptSlot);
    keptSlot = -1;
    const std::string name = keptPath;
    keptPath.clear();
    return name;
  }
  for (int attempt = 0; attempt < nameAttempts; ++attempt) {
    const std::string name = keptPrefix(targetPath) + temporaryNameSuffix();
    if (linkUnnamed(static_cast<int>(kept), name)) return name;
    if (errno != EEXIST) break;
  }
  reason = systemError();
  return std::string();
}

bool OutputFile::openBeside(const OutputTarget& target, bool& folderRefused, std::string& reason) {
  const std::string folder = folderOrHere(target.file);
  const mode_t mode = target.kind == OutputTarget::Regular ? target.mode : creationMode();
  const long nameLimit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  temporaryPrefix = temporaryNamePrefix(target.file, nameLimit > 0 ? nameLimit : NAME_MAX);
  int opened = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
  if (opened < 0 && noUnnamedFiles(errno)) {
    // A named file, removed by the handlers of interrupt_cleanup.h.
    HeldInterrupts held;
    for (int attempt = 0; attempt < nameAttempts && opened < 0; ++attempt) {
      const std::string name = temporaryPrefix + temporaryNameSuffix();
      opened = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (opened < 0 && errno == EEXIST) continue;
      if (opened < 0) break;
      removalSlot = registerForRemoval(name);
      temporaryPath = name;
      if (removalSlot < 0) {
        fd = opened;
        reason = "its temporary name is too long to keep for removal";
        return false;
      }
    }
  }
  if (opened < 0) {
    folderRefused = refusedByFolder(errno);
    reason = systemError();
    return false;
  }
  fd = opened;
  replacedPath = target.file;
  if (target.kind == OutputTarget::Regular &&
      (static_cast<uid_t>(target.owner) != ::geteuid() ||
       static_cast<gid_t>(target.group) != ::getegid())) {
    if (::fchown(fd, static_cast<uid_t>(target.owner), static_cast<gid_t>(target.group)) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(target.group)) != 0) {
      // Neither the owner (only root gives files away) nor the group (the
      // user is not in it): the file becomes the user's, as a new one would.
    }
  }
  // After the owner, whose change clears some bits; the umask does not
  // apply to a replaced file's own bits.
  ::fchmod(fd, mode);
  return true;
}

bool OutputFile::replaceTarget(std::string& reason) {
  HeldInterrupts held;
  if (temporaryPath.empty()) {
    // Linked under a free name beside the target, then renamed onto it: a
    // link cannot replace what is there.
    for (int attempt = 0; attempt < nameAttempts && temporaryPath.empty(); ++attempt) {
      const std::string name = temporaryPrefix + temporaryNameSuffix();
      if (linkUnnamed(fd, name))
        temporaryPath = name;
      else if (errno != EEXIST)
        break;
    }
    if (temporaryPath.empty()) {
      reason = "cannot give the complete file a name beside it: " + systemError();
      return false;
    }
  }
  const int file = fd;
  fd = -1;
  if (::close(file) != 0 || ::rename(temporaryPath.c_str(), replacedPath.c_str()) != 0) {
    reason = systemError();
    return false;
  }
  forgetForRemoval(removalSlot);
  removalSlot = -1;
  temporaryPath.clear();
  return true;
}

bool OutputFile::closeDestination(std::string& reason) {
  if (!destinationIsOwn) return true;
  const int out = static_cast<int>(destination);
  destination = -1;
  destinationIsOwn = false;
  if (::close(out) == 0) return true;
  reason = systemError();
  return false;
}

void OutputFile::closeAll() {
  if (fd >= 0) ::close(fd);
  fd = -1;
  if (kept >= 0) ::close(static_cast<int>(kept));
  kept = -1;
  if (destinationIsOwn && destination >= 0) ::close(static_cast<int>(destination));
  destination = -1;
  destinationIsOwn = false;
}

void OutputFile::removeTemporary() {
  if (!keptPath.empty()) {
    HeldInterrupts held;
    ::unlink(keptPath.c_str());
    forgetForRemoval(keptSlot);
  }
  keptSlot = -1;
  keptPath.clear();
  if (!temporaryPath.empty()) {
    HeldInterrupts held;
    ::unlink(temporaryPath.c_str());
    forgetForRemoval(removalSlot);
  }
  removalSlot = -1;
  temporaryPath.clear();
}
