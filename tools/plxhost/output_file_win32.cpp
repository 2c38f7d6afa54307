// Output files on Windows. The temporary file beside the target is opened
// with deletion shared, so that the interrupt handler, on the thread the
// system gives it, can remove it while it is open.
#include "tools/plxhost/output_file.h"

#include "tools/plxhost/interrupt_cleanup.h"
#include "tools/plxhost/windows_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <vector>
#include <windows.h>

// This reports the C runtime's errno, so it suits runtime calls such as _close; failures of
// Windows calls go through windowsErrorText or lastWindowsError instead.
std::string systemError() { return std::strerror(errno); }

namespace {
// Enough tries that only a folder that refuses new files runs out of them.
constexpr int nameAttempts = 100;
constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The process id and the tick count tell programs and runs apart, and the counter makes successive
// calls differ within one tick. The result is six hex digits, which can still collide, so callers
// must create with CREATE_NEW and try again.
std::string nextSuffix() {
  static unsigned sequence = 0;
  const unsigned seed = GetCurrentProcessId() * 2654435761u ^ GetTickCount();
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, "%06x", (seed + 40503u * ++sequence) & 0xFFFFFFu);
  return suffix;
}

// The handle stays the descriptor's own: it is closed by _close on the descriptor and must not be
// given to CloseHandle.
HANDLE handleOf(int descriptor) { return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)); }
}  // namespace

bool OutputFile::create(const std::string& target, std::string& error) {
  // Whatever an earlier call left open or half written is dropped first, so the object can be used
  // again.
  discard();
  targetPath = target;
  if (target == "-") {
    // This handle is borrowed. destinationIsOwn stays false after discard, so closeAll and
    // copyIntoDestination leave standard output open.
    destination = reinterpret_cast<intptr_t>(GetStdHandle(STD_OUTPUT_HANDLE));
    if (destination == reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE) || destination == 0)
      return fail("there is no standard output", error);
    inPlace = true;
    return openUnnamed(error);
  }
  replacedPath = target;
  // Folders and read-only files are sorted out before the open below, which would refuse both with
  // the same access error.
  const DWORD attributes = GetFileAttributesA(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return fail("it is a folder", error);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    return fail(windowsErrorText(ERROR_ACCESS_DENIED) + " (the file is read-only)", error);
  // What the name is decides how it is written: a file on a disk is
  // replaced, anything else (a device) written in place.
  HANDLE existing = CreateFileA(target.c_str(), GENERIC_WRITE, shareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (existing == INVALID_HANDLE_VALUE) {
    const DWORD failed = GetLastError();
    // A missing file is the ordinary new target. A missing folder also goes on to openBeside,
    // where creating the temporary file fails and gives the reason.
    if (failed != ERROR_FILE_NOT_FOUND && failed != ERROR_PATH_NOT_FOUND)
      return fail(windowsErrorText(failed, target), error);
    return openBeside(target, error);
  }
  // The open served only to learn the type. OPEN_EXISTING does not truncate, so the old contents
  // stay whole until replaceTarget.
  if (GetFileType(existing) == FILE_TYPE_DISK) {
    CloseHandle(existing);
    return openBeside(target, error);
  }
  // The device stays open from here on and is owned; if openUnnamed fails, its discard closes it.
  destination = reinterpret_cast<intptr_t>(existing);
  destinationIsOwn = true;
  inPlace = true;
  return openUnnamed(error);
}

// The temporary file shares the target's folder so that the final move stays on one volume, as
// MoveFileExA needs without a copy flag. The hold spans creation, registration and the setting of
// the members, so that an interrupt does not fall between a file's existence and its record.
bool OutputFile::openBeside(const std::string& file, std::string& error) {
  HeldInterrupts held;
  for (int attempt = 0; attempt < nameAttempts; ++attempt) {
    const std::string name = file + ".partial-" + nextSuffix();
    HANDLE created = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, shareAll, nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) {
      const DWORD failed = GetLastError();
      // Only a name already taken is worth another try; other failures would most likely meet the
      // next name too.
      if (failed == ERROR_FILE_EXISTS || failed == ERROR_ALREADY_EXISTS) continue;
      return fail(windowsErrorText(failed, name), error);
    }
    removalSlot = registerForRemoval(name);
    // Once _open_osfhandle succeeds the descriptor owns the handle. Until then the handle must be
    // closed here, as the branch below does before deleting the file.
    const int descriptor =
        removalSlot < 0 ? -1 : _open_osfhandle(reinterpret_cast<intptr_t>(created), _O_BINARY);
    if (descriptor < 0) {
      CloseHandle(created);
      DeleteFileA(name.c_str());
      forgetForRemoval(removalSlot);
      removalSlot = -1;
      return fail("its name is too long", error);
    }
    fd = descriptor;
    // A non-empty temporaryPath is what tells discard that there is a file to delete, so it is set
    // only on success.
    temporaryPath = name;
    return true;
  }
  return fail("no free name for a temporary file beside it", error);
}

// Gathers the output for a destination that is written in place. The file vanishes with its
// handle, so it needs neither temporaryPath nor a removal slot. Each failure calls discard,
// because create may already hold an open device.
bool OutputFile::openUnnamed(std::string& error) {
  char folder[MAX_PATH + 1] = "";
  const DWORD length = GetTempPathA(sizeof folder, folder);
  // A length beyond the buffer is the size that would have been needed, and the folder was then
  // not stored.
  if (length == 0 || length > MAX_PATH) {
    discard();
    return fail("no temporary folder to gather it in", error);
  }
  // Removed by the system when its handle closes, however the program ends.
  for (int attempt = 0; attempt < nameAttempts; ++attempt) {
    const std::string name = std::string(folder) + "plxhost-" + nextSuffix() + ".tmp";
    HANDLE created = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, shareAll, nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                 nullptr);
    if (created == INVALID_HANDLE_VALUE) {
      // Read before discard, whose own system calls could replace the error code.
      const DWORD failed = GetLastError();
      if (failed == ERROR_FILE_EXISTS || failed == ERROR_ALREADY_EXISTS) continue;
      discard();
      return fail("no temporary file in " + std::string(folder) +
                      " to gather it in: " + windowsErrorText(failed),
                  error);
    }
    fd = _open_osfhandle(reinterpret_cast<intptr_t>(created), _O_BINARY);
    if (fd < 0) {
      CloseHandle(created);
      discard();
      return fail("no descriptor for its temporary file", error);
    }
    return true;
  }
  discard();
  return fail("no free name for a temporary file", error);
}

// Returns how many bytes were taken, which may be fewer than size, or -1 with a reason.
int64_t OutputFile::writeSome(const char* bytes, size_t size, std::string& reason) {
  // Through the system rather than the C runtime, whose errno turns a full
  // disk into "Invalid argument".
  constexpr size_t chunkLimit = 1u << 30;
  // WriteFile counts in 32 bits, so one call is capped at 1 GiB: a size of 5 GiB writes at most
  // the first GiB. Without the cap a size of exactly 4 GiB would be cast to 0.
  DWORD written = 0;
  if (!WriteFile(handleOf(fd), bytes, static_cast<DWORD>(size < chunkLimit ? size : chunkLimit),
                 &written, nullptr)) {
    reason = lastWindowsError();
    return -1;
  }
  if (written == 0) reason = "nothing was written";
  return written;
}

// Overwrites bytes at an offset and then goes back to the end, so that later plain writes still
// append.
bool OutputFile::writeAt(uint64_t offset, const void* bytes, size_t size, std::string& error) {
  LARGE_INTEGER position, end;
  position.QuadPart = static_cast<LONGLONG>(offset);
  end.QuadPart = 0;
  if (offset > static_cast<uint64_t>(INT64_MAX) ||
      !SetFilePointerEx(handleOf(fd), position, nullptr, FILE_BEGIN))
    return fail(lastWindowsError(), error);
  const bool written = write(bytes, size, error);
  // The position is restored even after a failed write, but a failure here is reported only if the
  // write succeeded, so the first error stands.
  if (!SetFilePointerEx(handleOf(fd), end, nullptr, FILE_END) && written)
    return fail(lastWindowsError(), error);
  return written;
}

bool OutputFile::replaceTarget(std::string& reason) {
  const int file = fd;
  // Cleared before the close, so that closeAll cannot close the same descriptor again if this
  // fails.
  fd = -1;
  if (_close(file) != 0) {
    reason = systemError();
    return false;
  }
  // Moving and forgetting belong together: between them the slot names a file that is no longer
  // there. On failure temporaryPath stays set, so discard can still delete the file.
  HeldInterrupts held;
  if (!MoveFileExA(temporaryPath.c_str(), replacedPath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    reason = lastWindowsError();
    return false;
  }
  forgetForRemoval(removalSlot);
  removalSlot = -1;
  temporaryPath.clear();
  return true;
}

// Sends the gathered file to the device or standard output in pieces of 64 KiB, starting from its
// beginning.
bool OutputFile::copyIntoDestination(std::string& reason) {
  LARGE_INTEGER start;
  start.QuadPart = 0;
  if (!SetFilePointerEx(handleOf(fd), start, nullptr, FILE_BEGIN)) {
    reason = lastWindowsError();
    return false;
  }
  HANDLE out = reinterpret_cast<HANDLE>(destination);
  std::vector<char> buffer(1 << 16);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handleOf(fd), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
      reason = "cannot read back what was written: " + lastWindowsError();
      return false;
    }
    if (got == 0) break;
    // A device may take part of a piece: if it takes 4096 of 65536 bytes, the next write starts at
    // 4096 with 61440 left.
    for (DWORD done = 0; done < got;) {
      DWORD written = 0;
      if (!WriteFile(out, buffer.data() + done, got - done, &written, nullptr)) {
        reason = lastWindowsError();
        return false;
      }
      // Without this check a device that accepts nothing would keep the loop running for ever.
      if (written == 0) {
        reason = "the device took nothing";
        return false;
      }
      done += written;
    }
  }
  if (destinationIsOwn) {
    // Ownership is given up before the close, so a failed close is reported once and not repeated
    // by closeAll.
    destination = -1;
    destinationIsOwn = false;
    if (!CloseHandle(out)) {
      reason = lastWindowsError();
      return false;
    }
  }
  return true;
}

// May be called repeatedly, since each handle is marked closed. Closing fd also makes the system
// remove an unnamed temporary file; one beside the target is left to discard.
void OutputFile::closeAll() {
  if (fd >= 0) _close(fd);
  fd = -1;
  if (destinationIsOwn && destination != -1) CloseHandle(reinterpret_cast<HANDLE>(destination));
  destination = -1;
  destinationIsOwn = false;
  inPlace = false;
}

// After a successful replaceTarget temporaryPath is empty, so this deletes nothing and the new
// target stays.
void OutputFile::discard() {
  closeAll();
  if (!temporaryPath.empty()) {
    HeldInterrupts held;
    DeleteFileA(temporaryPath.c_str());
    forgetForRemoval(removalSlot);
  }
  removalSlot = -1;
  temporaryPath.clear();
}
