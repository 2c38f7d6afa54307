#include "tools/plxhost/files/file_identity.h"

#include "tools/plxhost/files/file_names.h"
#include "tools/plxhost/loader/wide_text.h"

#include <cctype>
#include <windows.h>

namespace {
// NUL, in any case and with any extension, in any folder, is the null device.
bool namesNullDevice(const std::string& path) {
  std::string name = fileName(path);
  name = name.substr(0, name.find('.'));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "nul";
}
}  // namespace

FileIdentity identifyFile(const std::string& path) {
  FileIdentity identity;
  if (path != "-" && namesNullDevice(path)) {
    identity.exists = identity.discards = identity.stream = true;
    return identity;
  }
  // No access asked for: the identity is readable even of a file the user
  // may not open; folders open only with backup semantics.
  HANDLE file = path == "-" ? GetStdHandle(STD_OUTPUT_HANDLE)
                            : CreateFileW(widened(path).c_str(), 0,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                          nullptr);
  if (file == INVALID_HANDLE_VALUE || file == nullptr) return identity;
  // Opening a pipe or device here waits for nothing.
  identity.stream = GetFileType(file) != FILE_TYPE_DISK;
  BY_HANDLE_FILE_INFORMATION information;
  if (GetFileInformationByHandle(file, &information)) {
    identity.exists = true;
    identity.volume = information.dwVolumeSerialNumber;
    identity.index = static_cast<uint64_t>(information.nFileIndexHigh) << 32 |
                     information.nFileIndexLow;
  }
  if (path != "-") CloseHandle(file);
  return identity;
}
