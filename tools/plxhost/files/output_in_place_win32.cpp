// Writing in place on Windows: the system's reads and writes (the C
// runtime's errno turns a full disk into "Invalid argument"), LockFileEx
// over the whole file, and the file's allocation for the room.
#include "tools/plxhost/files/output_file.h"

#include "tools/plxhost/loader/windows_error.h"

#include <io.h>
#include <windows.h>

namespace {
// Beyond any offset a file reaches, so that the lock covers what it grows to.
constexpr DWORD wholeFile = MAXDWORD;

HANDLE asHandle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The call that sets a file's allocation came with Windows Vista; without
// it nothing is reserved and a failed write puts the old content back.
typedef BOOL(WINAPI* SetFileInformation)(HANDLE, int, void*, DWORD);
constexpr int fileAllocationInfo = 5;  // FileAllocationInfo

// A pipe whose reader left, said as the native build says it.
bool readerLeft(DWORD failure) {
  return failure == ERROR_BROKEN_PIPE || failure == ERROR_NO_DATA ||
         failure == ERROR_PIPE_NOT_CONNECTED;
}

bool outOfRoom(DWORD failure) {
  return failure == ERROR_DISK_FULL || failure == ERROR_HANDLE_DISK_FULL;
}
}  // namespace

intptr_t OutputFile::systemHandle(Stream which) const {
  return which == Gathered ? _get_osfhandle(fd) : which == Destination ? destination : kept;
}

int64_t OutputFile::readSome(Stream from, char* bytes, size_t size, std::string& reason) {
  constexpr size_t chunkLimit = 1u << 30;
  DWORD got = 0;
  if (!ReadFile(asHandle(systemHandle(from)), bytes,
                static_cast<DWORD>(size < chunkLimit ? size : chunkLimit), &got, nullptr)) {
    reason = lastWindowsError();
    return -1;
  }
  return got;
}

int64_t OutputFile::writeSome(Stream to, const char* bytes, size_t size, std::string& reason) {
  constexpr size_t chunkLimit = 1u << 30;
  DWORD written = 0;
  if (!WriteFile(asHandle(systemHandle(to)), bytes,
                 static_cast<DWORD>(size < chunkLimit ? size : chunkLimit), &written, nullptr)) {
    const DWORD failed = GetLastError();
    reason = readerLeft(failed) ? "Broken pipe" : windowsErrorText(failed);
    return -1;
  }
  if (written == 0) reason = to == Destination ? "the device took nothing" : "nothing was written";
  return written;
}

bool OutputFile::seekTo(Stream which, uint64_t offset, bool toEnd, std::string& reason) {
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(offset);
  if (offset > static_cast<uint64_t>(INT64_MAX) ||
      !SetFilePointerEx(asHandle(systemHandle(which)), position, nullptr,
                        toEnd ? FILE_END : FILE_BEGIN)) {
    reason = lastWindowsError();
    return false;
  }
  return true;
}

bool OutputFile::lengthOf(Stream which, uint64_t& length, std::string& reason) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(asHandle(systemHandle(which)), &size)) {
    reason = lastWindowsError();
    return false;
  }
  length = static_cast<uint64_t>(size.QuadPart);
  return true;
}

bool OutputFile::cutDestination(uint64_t length, std::string& reason) {
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(length);
  if (SetFilePointerEx(asHandle(destination), position, nullptr, FILE_BEGIN) &&
      SetEndOfFile(asHandle(destination)))
    return true;
  reason = lastWindowsError();
  return false;
}

OutputFile::Room OutputFile::reserveDestination(uint64_t length, std::string& reason) {
  static const SetFileInformation setInformation = [] {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    FARPROC found = kernel ? GetProcAddress(kernel, "SetFileInformationByHandle") : nullptr;
    return reinterpret_cast<SetFileInformation>(reinterpret_cast<void*>(found));
  }();
  uint64_t now = 0;
  // An allocation below the file's size would cut it: only ever more.
  if (!lengthOf(Destination, now, reason) || length <= now) return Room::NotOffered;
  if (!setInformation) return Room::NotOffered;
  LARGE_INTEGER allocation;
  allocation.QuadPart = static_cast<LONGLONG>(length);
  if (setInformation(asHandle(destination), fileAllocationInfo, &allocation, sizeof allocation))
    return Room::Reserved;
  const DWORD failed = GetLastError();
  reason = windowsErrorText(failed);
  return outOfRoom(failed) ? Room::Short : Room::NotOffered;
}

OutputFile::Lock OutputFile::lockDestination(bool wait, std::string& holder,
                                             std::string& reason) {
  OVERLAPPED from = {};
  const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
  if (LockFileEx(asHandle(destination), flags, 0, wholeFile, wholeFile, &from)) return Lock::Taken;
  const DWORD failed = GetLastError();
  if (!wait && (failed == ERROR_LOCK_VIOLATION || failed == ERROR_IO_PENDING)) {
    // Windows does not say who holds a lock.
    holder = "another program";
    return Lock::Held;
  }
  reason = windowsErrorText(failed);
  return Lock::Failed;
}

FileIdentity OutputFile::destinationIdentity() const {
  FileIdentity identity;
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(asHandle(destination), &information)) return identity;
  identity.exists = true;
  identity.volume = information.dwVolumeSerialNumber;
  identity.index =
      static_cast<uint64_t>(information.nFileIndexHigh) << 32 | information.nFileIndexLow;
  return identity;
}
