// Preloaded into plxhost, this gives it the filesystems a test needs
// without mounting one (LD_PRELOAD, so any user can run the tests):
// - PLXHOST_NO_TMPFILE=1: no unnamed temporary files, as on a filesystem
//   without them (O_TMPFILE is refused);
// - PLXHOST_FULL_FILE=PATH: that file takes no byte beyond the length it
//   had when the program started and offers no reservation, as on a full
//   disk whose filesystem has no fallocate;
// - PLXHOST_BROKEN_AFTER_FULL=1: once it was full, every write to it fails,
//   as on a device that gave up.
// Its own definitions of open and write, not the checking inline ones.
#undef _FORTIFY_SOURCE
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {
bool noTmpfile = false, brokenAfterFull = false;
bool watching = false, wasFull = false;
dev_t fullDevice = 0;
ino_t fullIndex = 0;
off_t fullLength = 0;

__attribute__((constructor)) void readSettings() {
  const char* refused = std::getenv("PLXHOST_NO_TMPFILE");
  noTmpfile = refused && std::strcmp(refused, "1") == 0;
  const char* broken = std::getenv("PLXHOST_BROKEN_AFTER_FULL");
  brokenAfterFull = broken && std::strcmp(broken, "1") == 0;
  const char* full = std::getenv("PLXHOST_FULL_FILE");
  struct stat status;
  if (full && *full && ::stat(full, &status) == 0) {
    watching = true;
    fullDevice = status.st_dev;
    fullIndex = status.st_ino;
    fullLength = status.st_size;
  }
}

bool isFullFile(int fd) {
  struct stat status;
  return watching && ::fstat(fd, &status) == 0 && status.st_dev == fullDevice &&
         status.st_ino == fullIndex;
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

int refusedTmpfile() {
  errno = EOPNOTSUPP;
  return -1;
}
}  // namespace

extern "C" {
int open(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = static_cast<mode_t>(va_arg(rest, int));
  va_end(rest);
  if (noTmpfile && (flags & O_TMPFILE) == O_TMPFILE) return refusedTmpfile();
  static const auto real = next<int (*)(const char*, int, ...)>("open");
  return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = static_cast<mode_t>(va_arg(rest, int));
  va_end(rest);
  if (noTmpfile && (flags & O_TMPFILE) == O_TMPFILE) return refusedTmpfile();
  static const auto real = next<int (*)(const char*, int, ...)>("open64");
  return real(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = static_cast<mode_t>(va_arg(rest, int));
  va_end(rest);
  if (noTmpfile && (flags & O_TMPFILE) == O_TMPFILE) return refusedTmpfile();
  static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
  return real(folder, path, flags, mode);
}

ssize_t write(int fd, const void* bytes, size_t size) {
  static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  if (size > 0 && isFullFile(fd)) {
    if (wasFull && brokenAfterFull) {
      errno = EIO;
      return -1;
    }
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    if (at >= fullLength) {
      wasFull = true;
      errno = ENOSPC;
      return -1;
    }
    if (at >= 0 && static_cast<off_t>(size) > fullLength - at)
      size = static_cast<size_t>(fullLength - at);
  }
  return real(fd, bytes, size);
}

int fallocate(int fd, int mode, off_t offset, off_t length) {
  static const auto real = next<int (*)(int, int, off_t, off_t)>("fallocate");
  if (isFullFile(fd)) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return real(fd, mode, offset, length);
}
}
