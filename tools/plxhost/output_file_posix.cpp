// Output files on POSIX systems.
#include "tools/plxhost/output_file.h"

#include "tools/plxhost/interrupt_cleanup.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Reads errno, so it has to be called before anything else can change it.
std::string systemError() { return std::strerror(errno); }

namespace {
// As many links as the system itself follows before it gives up.
constexpr int linkLimit = 40;

// Keeps the trailing slash, so that a name can be appended directly: "out/a.wav" gives "out/", and
// "a.wav" gives an empty text.
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a path names once its symbolic links are followed; a link to a
// file that does not exist yet names that file.
bool followLinks(const std::string& path, std::string& file, std::string& reason) {
  file = path;
  for (int step = 0; step < linkLimit; ++step) {
    struct stat status;
    // A name that lstat cannot find ends the chain as success; create's own stat then tells a new
    // file from an error.
    if (::lstat(file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
    // Some file systems report a link's size as 0, hence the fallback of 255.
    std::vector<char> buffer(static_cast<size_t>(status.st_size > 0 ? status.st_size : 255) + 2);
    const ssize_t length = ::readlink(file.c_str(), buffer.data(), buffer.size() - 1);
    if (length < 0) {
      reason = systemError();
      return false;
    }
    const std::string named(buffer.data(), static_cast<size_t>(length));
    // A relative link counts from the folder of the link, not the current one: "out/a.wav" linking
    // to "b.wav" names "out/b.wav".
    file = named.compare(0, 1, "/") == 0 ? named : folderOf(file) + named;
  }
  reason = std::strerror(ELOOP);
  return false;
}

// The mask can be read only by setting it, so it is put back at once. A mask of 022 gives 0644,
// the bits an ordinary newly created file would have.
mode_t creationMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}
}  // namespace

bool OutputFile::create(const std::string& target, std::string& error) {
  // Drops whatever an earlier create left, so one object can be used again.
  discard();
  targetPath = target;
  if (target == "-") {
    // Descriptor 1 is standard output. destinationIsOwn stays false, so closeAll leaves it open.
    destination = 1;
    inPlace = true;
    return openUnnamed(error);
  }
  std::string reason;
  if (!followLinks(target, replacedPath, reason)) return fail(reason, error);
  struct stat status;
  if (::stat(replacedPath.c_str(), &status) != 0) {
    if (errno != ENOENT) return fail(systemError(), error);
    keptMode = creationMode();
    return openBeside(replacedPath, error);
  }
  if (S_ISDIR(status.st_mode)) return fail("it is a folder", error);
  if (S_ISREG(status.st_mode)) {
    // Refused as the system would refuse opening it, though it is replaced
    // by a rename that the folder alone allows.
    if (::access(replacedPath.c_str(), W_OK) != 0) return fail(systemError(), error);
    keptMode = status.st_mode & 0777;
    return openBeside(replacedPath, error);
  }
  // Opened before any byte is gathered, so a refusal comes first. O_NOCTTY keeps a terminal named
  // here from becoming the controlling one.
  const int opened = ::open(replacedPath.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (opened < 0) return fail(systemError(), error);
  destination = opened;
  // Set before openUnnamed, whose discard on failure then closes the device.
  destinationIsOwn = true;
  inPlace = true;
  return openUnnamed(error);
}

bool OutputFile::openBeside(const std::string& file, std::string& error) {
  // Beside the target because rename cannot cross file systems. mkstemp writes the final name over
  // the X's, hence the writable copy below.
  std::string pattern = file + ".partial-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // Spans creation and registration: an interrupt between the two would leave a file that no
  // cleanup knows of.
  HeldInterrupts held;
  const int created = ::mkstemp(name.data());
  if (created < 0) return fail(systemError(), error);
  removalSlot = registerForRemoval(name.data());
  // fd and temporaryPath are not set yet, so discard would not find this file; it is closed and
  // removed by hand.
  if (removalSlot < 0) {
    ::close(created);
    ::unlink(name.data());
    return fail("its name is too long", error);
  }
  fd = created;
  temporaryPath = name.data();
  // mkstemp makes the file private; the result gets the bits it is due.
  ::fchmod(fd, keptMode);
  return true;
}

bool OutputFile::openUnnamed(std::string& error) {
  const char* folder = std::getenv("TMPDIR");
  if (!folder || !*folder) folder = "/tmp";
  int opened = ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (opened < 0) {
    // Systems without unnamed files: a named one, removed at once.
    std::string pattern = std::string(folder) + "/plxhost-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    HeldInterrupts held;
    opened = ::mkstemp(name.data());
    // The open descriptor keeps the file alive without a name; its space is freed on close.
    if (opened >= 0) ::unlink(name.data());
  }
  if (opened < 0) {
    // Taken before discard, whose calls may change errno.
    const std::string reason = systemError();
    discard();
    return fail("no temporary file in " + std::string(folder) + " to gather it in: " + reason,
                error);
  }
  fd = opened;
  return true;
}

int64_t OutputFile::writeSome(const char* bytes, size_t size, std::string& reason) {
  ssize_t written;
  do {
    // A signal may interrupt the call before any byte is written, which is no failure. A short
    // count is returned as it is, and write continues from there.
    written = ::write(fd, bytes, size);
  } while (written < 0 && errno == EINTR);
  if (written < 0) reason = systemError();
  if (written == 0) reason = "nothing was written";
  return written;
}

bool OutputFile::writeAt(uint64_t offset, const void* bytes, size_t size, std::string& error) {
  const char* next = static_cast<const char*>(bytes);
  while (size > 0) {
    // pwrite leaves the file position alone, which is why later calls to write still append.
    ssize_t written = ::pwrite(fd, next, size, static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return fail(written < 0 ? systemError() : "nothing was written", error);
    next += written;
    offset += static_cast<uint64_t>(written);
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool OutputFile::replaceTarget(std::string& reason) {
  const int file = fd;
  // Cleared before the close, so that the discard after a failure does not close the same number
  // again.
  fd = -1;
  // Some file systems report a write error only on close, so this is checked before the target is
  // replaced.
  if (::close(file) != 0) {
    reason = systemError();
    return false;
  }
  // Covers the rename and the forgetting together, so that the cleanup list does not keep a name
  // that is no longer this file's.
  HeldInterrupts held;
  if (::rename(temporaryPath.c_str(), replacedPath.c_str()) != 0) {
    reason = systemError();
    return false;
  }
  forgetForRemoval(removalSlot);
  removalSlot = -1;
  // An empty path tells discard that there is nothing left to remove.
  temporaryPath.clear();
  return true;
}

bool OutputFile::copyIntoDestination(std::string& reason) {
  // Writing left the position at the end; reading has to start from the first byte.
  if (::lseek(fd, 0, SEEK_SET) != 0) {
    reason = systemError();
    return false;
  }
  const int out = static_cast<int>(destination);
  std::vector<char> buffer(1 << 16);
  for (;;) {
    ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = "cannot read back what was written: " + systemError();
      return false;
    }
    if (got == 0) break;
    // A pipe or device may take only part: if 4096 of 65536 bytes go out, the next write starts at
    // 4096 with 61440 left.
    for (ssize_t done = 0; done < got;) {
      ssize_t written = ::write(out, buffer.data() + done, static_cast<size_t>(got - done));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        reason = written < 0 ? systemError() : "the device took nothing";
        return false;
      }
      done += written;
    }
  }
  if (destinationIsOwn) {
    // Given up before the close, whose error still fails the commit, so that closeAll does not
    // close it twice.
    destination = -1;
    destinationIsOwn = false;
    if (::close(out) != 0) {
      reason = systemError();
      return false;
    }
  }
  return true;
}

// Each descriptor is reset to -1, so a repeated call closes nothing more.
void OutputFile::closeAll() {
  if (fd >= 0) ::close(fd);
  fd = -1;
  if (destinationIsOwn && destination >= 0) ::close(static_cast<int>(destination));
  destination = -1;
  destinationIsOwn = false;
  inPlace = false;
}

// Also run by the destructor. After a successful commit temporaryPath is empty, so the finished
// file stays.
void OutputFile::discard() {
  closeAll();
  if (!temporaryPath.empty()) {
    HeldInterrupts held;
    ::unlink(temporaryPath.c_str());
    forgetForRemoval(removalSlot);
  }
  removalSlot = -1;
  temporaryPath.clear();
}
