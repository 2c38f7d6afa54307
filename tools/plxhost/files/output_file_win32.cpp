// Output files on Windows, every name through the wide-character calls. A
// temporary file is marked for deletion as soon as it is made, so that the
// system removes it when its handle closes, however the program ends; the
// mark is taken off only to put the complete file in place. Where the
// filesystem refuses the mark, the file is registered with the interrupt
// handler instead, which removes it on the thread the system gives it; it
// is opened with deletion shared for that.
#include "tools/plxhost/files/output_file.h"

#include "tools/plxhost/files/file_names.h"
#include "tools/plxhost/files/interrupt_cleanup.h"
#include "tools/plxhost/loader/wide_text.h"
#include "tools/plxhost/loader/windows_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <vector>
#include <windows.h>

std::string systemError() { return std::strerror(errno); }

namespace {
// Enough tries that only a folder that refuses new files runs out of them.
constexpr int nameAttempts = 100;
// The longest name NTFS and FAT keep, in UTF-16 units; a UTF-8 name has at
// least as many bytes.
constexpr size_t nameLimit = 255;
constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE handleOf(int descriptor) { return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)); }

// The call that marks an open file for deletion came with Windows Vista;
// plxhost also runs where it is missing, with the handlers alone.
typedef BOOL(WINAPI* SetFileInformation)(HANDLE, int, void*, DWORD);
constexpr int fileDispositionInfo = 4;  // FileDispositionInfo
struct FileDisposition {
  BOOLEAN deleteFile;
};

bool markForDeletion(HANDLE file, bool deleted) {
  static const SetFileInformation setInformation = [] {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    FARPROC found = kernel ? GetProcAddress(kernel, "SetFileInformationByHandle") : nullptr;
    return reinterpret_cast<SetFileInformation>(reinterpret_cast<void*>(found));
  }();
  FileDisposition disposition = {static_cast<BOOLEAN>(deleted ? TRUE : FALSE)};
  return setInformation &&
         setInformation(file, fileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// The file an open handle reaches, links followed, as a full path; empty
// where the system cannot say (before Windows Vista).
std::string finalPathOf(HANDLE file) {
  typedef DWORD(WINAPI * FinalPath)(HANDLE, wchar_t*, DWORD, DWORD);
  static const FinalPath finalPath = [] {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    FARPROC found = kernel ? GetProcAddress(kernel, "GetFinalPathNameByHandleW") : nullptr;
    return reinterpret_cast<FinalPath>(reinterpret_cast<void*>(found));
  }();
  if (!finalPath) return std::string();
  std::vector<wchar_t> path(MAX_PATH + 1);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD length = finalPath(file, path.data(), static_cast<DWORD>(path.size()), 0);
    if (length == 0) return std::string();
    if (length < path.size()) return narrowed(path.data());
    path.resize(length + 1);
  }
  return std::string();
}

bool missing(DWORD failure) {
  return failure == ERROR_FILE_NOT_FOUND || failure == ERROR_PATH_NOT_FOUND;
}
}  // namespace

void holdClosedStandardStreams() {}

bool OutputFile::inspect(const std::string& target, OutputTarget& found, std::string& reason) {
  const std::wstring name = widened(target);
  found.file = target;
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    found.kind = OutputTarget::Folder;
    return true;
  }
  // What the name is decides how it is written: a file on a disk is
  // replaced, anything else (a device) written in place.
  HANDLE existing = CreateFileW(name.c_str(), 0, shareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (existing == INVALID_HANDLE_VALUE) {
    const DWORD failed = GetLastError();
    if (!missing(failed)) {
      reason = windowsErrorText(failed, target);
      return false;
    }
    found.kind = OutputTarget::Missing;
    return true;
  }
  const bool onDisk = GetFileType(existing) == FILE_TYPE_DISK;
  BY_HANDLE_FILE_INFORMATION information;
  const bool known = onDisk && GetFileInformationByHandle(existing, &information);
  // A symbolic link is followed: the file it names is replaced, the link stays.
  const std::string reached = onDisk ? finalPathOf(existing) : std::string();
  if (!reached.empty()) found.file = reached;
  CloseHandle(existing);
  if (!onDisk) {
    found.kind = OutputTarget::Other;
    return true;
  }
  found.kind = OutputTarget::Regular;
  found.otherNames = known && information.nNumberOfLinks > 1;
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    found.writable = false;
    found.refusal = windowsErrorText(ERROR_ACCESS_DENIED) + " (the file is read-only)";
    return true;
  }
  HANDLE writable = CreateFileW(name.c_str(), GENERIC_WRITE, shareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (writable == INVALID_HANDLE_VALUE) {
    found.writable = false;
    found.refusal = lastWindowsError(target);
  } else {
    CloseHandle(writable);
  }
  return true;
}

bool OutputFile::openStandardOutput(std::string& reason) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == INVALID_HANDLE_VALUE || out == nullptr) {
    reason = "it is closed";
    return false;
  }
  destination = reinterpret_cast<intptr_t>(out);
  return true;
}

bool OutputFile::openDestination(const std::string& file, std::string& reason) {
  // A file is read too, for its old content; one the user may write but
  // not read is refused when that is kept.
  HANDLE opened = INVALID_HANDLE_VALUE;
  if (destinationIsFile)
    opened = CreateFileW(widened(file).c_str(), GENERIC_READ | GENERIC_WRITE, shareAll, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE)
    opened = CreateFileW(widened(file).c_str(), GENERIC_WRITE, shareAll, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) {
    reason = lastWindowsError(file);
    return false;
  }
  destination = reinterpret_cast<intptr_t>(opened);
  destinationIsOwn = true;
  return true;
}

bool OutputFile::openGathering(std::string& reason) {
  wchar_t folder[MAX_PATH + 1] = L"";
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) {
    reason = "no temporary folder to gather it in";
    return false;
  }
  const std::string folderName = narrowed(folder);
  for (int attempt = 0; attempt < nameAttempts; ++attempt) {
    const std::wstring name = widened(folderName + "plxhost-" + temporaryNameSuffix() + ".tmp");
    HANDLE created = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, shareAll, nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                 nullptr);
    if (created == INVALID_HANDLE_VALUE) {
      const DWORD failed = GetLastError();
      if (failed == ERROR_FILE_EXISTS || failed == ERROR_ALREADY_EXISTS) continue;
      reason = "no temporary file in " + folderName + " to gather it in: " +
               windowsErrorText(failed);
      return false;
    }
    fd = _open_osfhandle(reinterpret_cast<intptr_t>(created), _O_BINARY);
    if (fd < 0) {
      CloseHandle(created);
      reason = "no descriptor for its temporary file";
      return false;
    }
    gatheringFolder = folderName;
    return true;
  }
  reason = "no free name for a temporary file in " + folderName;
  return false;
}

bool OutputFile::openKept(std::string& reason) {
  wchar_t folder[MAX_PATH + 1] = L"";
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) {
    reason = "there is no temporary folder";
    return false;
  }
  // Named for the target, as it stays should putting it back fail; until
  // then marked for deletion, or registered for removal where the mark is
  // refused.
  const std::string own = fileName(targetPath);
  const std::string prefix =
      narrowed(folder) + (own.size() + 12 <= nameLimit ? own : "plxhost") + ".old-";
  HeldInterrupts held;
  for (int attempt = 0; attempt < nameAttempts; ++attempt) {
    const std::string name = prefix + temporaryNameSuffix();
    HANDLE created = CreateFileW(widened(name).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                 shareAll, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (created == INVALID_HANDLE_VALUE) {
      const DWORD failed = GetLastError();
      if (failed == ERROR_FILE_EXISTS || failed == ERROR_ALREADY_EXISTS) continue;
      reason = windowsErrorText(failed);
      return false;
    }
    kept = reinterpret_cast<intptr_t>(created);
    keptPath = name;
    if (!markForDeletion(created, true)) {
      keptSlot = registerForRemoval(name);
      if (keptSlot < 0) {
        reason = "its temporary name is too long to keep for removal";
        return false;
      }
    }
    return true;
  }
  reason = "no free name for a temporary file";
  return false;
}

std::string OutputFile::nameKept(std::string& reason) {
  HeldInterrupts held;
  if (keptPath.empty()) {
    reason = "it has no name";
    return std::string();
  }
  if (keptSlot < 0 && !markForDeletion(reinterpret_cast<HANDLE>(kept), false)) {
    reason = lastWindowsError();
    return std::string();
  }
  forgetForRemoval(keptSlot);
  keptSlot = -1;
  const std::string name = keptPath;
  keptPath.clear();
  return name;
}

bool OutputFile::openBeside(const OutputTarget& target, bool& folderRefused, std::string& reason) {
  temporaryPrefix = temporaryNamePrefix(target.file, nameLimit);
  HeldInterrupts held;
  for (int attempt = 0; attempt < nameAttempts; ++attempt) {
    const std::string name = temporaryPrefix + temporaryNameSuffix();
    HANDLE created = CreateFileW(widened(name).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                 shareAll, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) {
      const DWORD failed = GetLastError();
      if (failed == ERROR_FILE_EXISTS || failed == ERROR_ALREADY_EXISTS) continue;
      folderRefused = failed == ERROR_ACCESS_DENIED;
      reason = windowsErrorText(failed, name);
      return false;
    }
    temporaryPath = name;
    temporaryVanishes = markForDeletion(created, true);
    if (!temporaryVanishes) removalSlot = registerForRemoval(name);
    fd = temporaryVanishes || removalSlot >= 0
             ? _open_osfhandle(reinterpret_cast<intptr_t>(created), _O_BINARY)
             : -1;
    if (fd < 0) {
      CloseHandle(created);
      reason = removalSlot < 0 && !temporaryVanishes
                   ? "its temporary name is too long to keep for removal"
                   : "no descriptor for its temporary file";
      return false;
    }
    replacedPath = target.file;
    return true;
  }
  reason = "no free name for a temporary file beside it";
  return false;
}

bool OutputFile::replaceTarget(std::string& reason) {
  HeldInterrupts held;
  HANDLE file = handleOf(fd);
  if (temporaryVanishes) {
    if (!markForDeletion(file, false)) {
      reason = lastWindowsError();
      return false;
    }
    // Named from here on until it is in place: removed if that fails.
    temporaryVanishes = false;
  }
  // Still open, so that nothing can take the name between the two steps.
  const std::wstring from = widened(temporaryPath), to = widened(replacedPath);
  bool moved = MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  DWORD failed = moved ? 0 : GetLastError();
  const int descriptor = fd;
  fd = -1;
  const bool closed = _close(descriptor) == 0;
  if (!moved && (failed == ERROR_SHARING_VIOLATION || failed == ERROR_ACCESS_DENIED)) {
    // Systems that rename no open file.
    moved = MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    if (!moved) failed = GetLastError();
  }
  if (!moved) {
    reason = windowsErrorText(failed, replacedPath);
    return false;
  }
  forgetForRemoval(removalSlot);
  removalSlot = -1;
  temporaryPath.clear();
  if (!closed) {
    reason = systemError();
    return false;
  }
  return true;
}

bool OutputFile::closeDestination(std::string& reason) {
  if (!destinationIsOwn) return true;
  HANDLE out = reinterpret_cast<HANDLE>(destination);
  destination = -1;
  destinationIsOwn = false;
  if (CloseHandle(out)) return true;
  reason = lastWindowsError();
  return false;
}

void OutputFile::closeAll() {
  if (fd >= 0) _close(fd);
  fd = -1;
  if (kept != -1) CloseHandle(reinterpret_cast<HANDLE>(kept));
  kept = -1;
  if (destinationIsOwn && destination != -1) CloseHandle(reinterpret_cast<HANDLE>(destination));
  destination = -1;
  destinationIsOwn = false;
}

void OutputFile::removeTemporary() {
  // A file marked for deletion went as it closed.
  if (!keptPath.empty() && keptSlot >= 0) {
    HeldInterrupts held;
    DeleteFileW(widened(keptPath).c_str());
    forgetForRemoval(keptSlot);
  }
  keptSlot = -1;
  keptPath.clear();
  if (!temporaryPath.empty() && !temporaryVanishes) {
    HeldInterrupts held;
    DeleteFileW(widened(temporaryPath).c_str());
    forgetForRemoval(removalSlot);
  }
  removalSlot = -1;
  temporaryPath.clear();
  temporaryVanishes = false;
}
