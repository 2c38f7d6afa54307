// Temporary files and renaming on POSIX systems.
#include "tools/plxhost/replacing_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Reads errno, so call it before another system call can change the reason.
std::string systemError() { return std::strerror(errno); }

bool ReplacingFile::create(const std::string& target, std::string& error) {
  // An object can be used again: a file left uncommitted by an earlier create is removed first.
  discard();
  struct stat status;
  // Renaming onto a folder would fail too, but not before commit, when all the work is done.
  if (::stat(target.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    error = "cannot write '" + target + "': it is a folder";
    return false;
  }
  std::string pattern = target + ".partial-XXXXXX";
  // mkstemp replaces the six X in place, so it needs a writable copy that ends in a null.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int created = ::mkstemp(name.data());
  if (created < 0) {
    error = "cannot write '" + target + "': " + systemError();
    return false;
  }
  // mkstemp makes the file private; the result gets the usual permissions.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(created, 0666 & ~mask);
  // Set only on success: after a failed create fd stays -1, and commit refuses.
  fd = created;
  targetPath = target;
  temporaryPath = name.data();
  return true;
}

int64_t ReplacingFile::writeSome(int descriptor, const char* bytes, size_t size) {
  ssize_t written;
  // A signal that arrives before anything is written is no failure; the call is repeated.
  do {
    written = ::write(descriptor, bytes, size);
  } while (written < 0 && errno == EINTR);
  return written;
}

bool ReplacingFile::writeAt(uint64_t offset, const void* bytes, size_t size,
                            std::string& error) {
  const char* next = static_cast<const char*>(bytes);
  while (size > 0) {
    // pwrite leaves the descriptor's own position alone, so the next write goes on at the end.
    ssize_t written = ::pwrite(fd, next, size, static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    // Zero counts as a failure too, or the loop could run forever.
    if (written <= 0) {
      error = "cannot write '" + targetPath + "': " + systemError();
      return false;
    }
    next += written;
    offset += static_cast<uint64_t>(written);
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool ReplacingFile::closeFile(int descriptor) { return ::close(descriptor) == 0; }

bool ReplacingFile::renameOnto(const std::string& from, const std::string& to,
                               std::string& reason) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  reason = systemError();
  return false;
}

void ReplacingFile::removeFile(const std::string& path) { ::unlink(path.c_str()); }
