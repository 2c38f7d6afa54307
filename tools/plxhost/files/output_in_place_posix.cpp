// Writing in place on POSIX systems: plain reads and writes, a record lock
// over the whole file (whose holder the system names), and fallocate for
// the room.
#include "tools/plxhost/files/output_file.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The system's reason for a write that found no room.
bool outOfRoom(int failure) { return failure == ENOSPC || failure == EDQUOT || failure == EFBIG; }
}  // namespace

intptr_t OutputFile::systemHandle(Stream which) const {
  return which == Gathered ? fd : which == Destination ? destination : kept;
}

namespace {
int numberOf(intptr_t handle) { return static_cast<int>(handle); }
}  // namespace

int64_t OutputFile::readSome(Stream from, char* bytes, size_t size, std::string& reason) {
  ssize_t got;
  do {
    got = ::read(numberOf(systemHandle(from)), bytes, size);
  } while (got < 0 && errno == EINTR);
  if (got < 0) reason = systemError();
  return got;
}

int64_t OutputFile::writeSome(Stream to, const char* bytes, size_t size, std::string& reason) {
  ssize_t written;
  do {
    written = ::write(numberOf(systemHandle(to)), bytes, size);
  } while (written < 0 && errno == EINTR);
  if (written < 0) reason = systemError();
  if (written == 0) reason = to == Destination ? "the device took nothing" : "nothing was written";
  return written;
}

bool OutputFile::seekTo(Stream which, uint64_t offset, bool toEnd, std::string& reason) {
  const int whence = toEnd ? SEEK_END : SEEK_SET;
  if (offset > static_cast<uint64_t>(INT64_MAX) ||
      ::lseek(numberOf(systemHandle(which)), static_cast<off_t>(offset), whence) < 0) {
    reason = systemError();
    return false;
  }
  return true;
}

bool OutputFile::lengthOf(Stream which, uint64_t& length, std::string& reason) {
  struct stat status;
  if (::fstat(numberOf(systemHandle(which)), &status) != 0) {
    reason = systemError();
    return false;
  }
  length = static_cast<uint64_t>(status.st_size);
  return true;
}

bool OutputFile::cutDestination(uint64_t length, std::string& reason) {
  if (::ftruncate(static_cast<int>(destination), static_cast<off_t>(length)) == 0) return true;
  reason = systemError();
  return false;
}

OutputFile::Room OutputFile::reserveDestination(uint64_t length, std::string& reason) {
  if (length == 0) return Room::Reserved;
  // Its size kept, so that nothing of it changes yet; holes in the old
  // content are filled too.
  int result;
  do {
    result = ::fallocate(static_cast<int>(destination), FALLOC_FL_KEEP_SIZE, 0,
                         static_cast<off_t>(length));
  } while (result != 0 && errno == EINTR);
  if (result == 0) return Room::Reserved;
  reason = systemError();
  // Anything else (a filesystem without it): the write finds out, and the
  // old content is put back.
  return outOfRoom(errno) ? Room::Short : Room::NotOffered;
}

OutputFile::Lock OutputFile::lockDestination(bool wait, std::string& holder,
                                             std::string& reason) {
  // A process's record lock, not an open file's: the system can name its
  // holder. plxhost opens the file once, so no other close lets it go.
  struct flock whole = {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  const int out = static_cast<int>(destination);
  for (;;) {
    if (::fcntl(out, wait ? F_SETLKW : F_SETLK, &whole) == 0) return Lock::Taken;
    if (errno == EINTR) continue;
    if (!wait && (errno == EACCES || errno == EAGAIN)) break;
    reason = systemError();
    return Lock::Failed;
  }
  struct flock found = whole;
  holder = ::fcntl(out, F_GETLK, &found) == 0 && found.l_type != F_UNLCK && found.l_pid > 0
               ? "process " + std::to_string(found.l_pid)
               : "another program";
  return Lock::Held;
}

FileIdentity OutputFile::destinationIdentity() const {
  FileIdentity identity;
  struct stat status;
  if (::fstat(static_cast<int>(destination), &status) != 0) return identity;
  identity.exists = true;
  identity.volume = static_cast<uint64_t>(status.st_dev);
  identity.index = static_cast<uint64_t>(status.st_ino);
  return identity;
}
