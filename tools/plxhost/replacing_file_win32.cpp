// Temporary files and renaming on Windows.
#include "tools/plxhost/replacing_file.h"

#include "tools/plxhost/windows_error.h"

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

std::string systemError() { return std::strerror(errno); }

namespace {
// Enough tries that only a folder that refuses new files runs out of them.
constexpr int nameAttempts = 100;
}  // namespace

bool ReplacingFile::create(const std::string& target, std::string& error) {
  discard();
  DWORD attributes = GetFileAttributesA(target.c_str());
  // INVALID_FILE_ATTRIBUTES, the answer for a missing target, has all bits set and would pass for
  // a folder without the first test.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    error = "cannot write '" + target + "': it is a folder";
    return false;
  }
  // The system has no mkstemp: names are tried until one is new.
  static unsigned sequence = 0;
  // Process number and clock together make it unlikely that two runs try the same names.
  const unsigned seed = GetCurrentProcessId() * 2654435761u ^ GetTickCount();
  for (int attempt = 0; attempt < nameAttempts; ++attempt) {
    char suffix[32];
    // The counter is shared by all objects and rises with each try. Its factor is odd, so under
    // one seed the six hex digits do not repeat within 2^24 tries.
    std::snprintf(suffix, sizeof suffix, ".partial-%06x",
                  (seed + 40503u * ++sequence) & 0xFFFFFFu);
    std::string name = target + suffix;
    int created = -1;
    // _O_EXCL refuses a name already taken instead of opening that file, and _O_BINARY keeps the
    // runtime from turning each byte 0x0A into 0x0D 0x0A.
    errno_t failed = _sopen_s(&created, name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                              _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (failed == 0) {
      fd = created;
      targetPath = target;
      temporaryPath = name;
      return true;
    }
    // Only a taken name is worth another try; other errors would meet the next name as well.
    if (failed != EEXIST) {
      error = "cannot write '" + target + "': " + std::strerror(failed);
      return false;
    }
  }
  error = "cannot write '" + target + "': no free name for a temporary file beside it";
  return false;
}

int64_t ReplacingFile::writeSome(int descriptor, const char* bytes, size_t size) {
  // The C runtime writes at most INT_MAX bytes a call.
  constexpr size_t chunkLimit = 1u << 30;
  // A larger block is cut short here and finished by the loop in write: 3 GiB take at least three
  // calls.
  return ::_write(descriptor, bytes, static_cast<unsigned>(size < chunkLimit ? size : chunkLimit));
}

bool ReplacingFile::writeAt(uint64_t offset, const void* bytes, size_t size,
                            std::string& error) {
  if (offset > static_cast<uint64_t>(INT64_MAX) ||
      ::_lseeki64(fd, static_cast<__int64>(offset), SEEK_SET) < 0) {
    error = "cannot write '" + targetPath + "': " + systemError();
    return false;
  }
  const bool written = write(bytes, size, error);
  // The seek above moved the position that write uses, so it goes back to the end even after a
  // failed write. That write's error is then kept, not replaced by one from this seek.
  if (::_lseeki64(fd, 0, SEEK_END) < 0 && written) {
    error = "cannot write '" + targetPath + "': " + systemError();
    return false;
  }
  return written;
}

bool ReplacingFile::closeFile(int descriptor) { return ::_close(descriptor) == 0; }

bool ReplacingFile::renameOnto(const std::string& from, const std::string& to,
                               std::string& reason) {
  // Without the flag the move fails when the target already exists.
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  reason = lastWindowsError();
  return false;
}

void ReplacingFile::removeFile(const std::string& path) { DeleteFileA(path.c_str()); }
