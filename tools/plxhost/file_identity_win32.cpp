#include "tools/plxhost/file_identity.h"

#include <windows.h>

FileIdentity identifyFile(const std::string& path) {
  FileIdentity identity;
  // No access asked for: the identity is readable even of a file the user
  // may not open; folders open only with backup semantics.
  HANDLE file = CreateFileA(path.c_str(), 0,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return identity;
  BY_HANDLE_FILE_INFORMATION information;
  if (GetFileInformationByHandle(file, &information)) {
    identity.exists = true;
    identity.volume = information.dwVolumeSerialNumber;
    identity.index = static_cast<uint64_t>(information.nFileIndexHigh) << 32 |
                     information.nFileIndexLow;
  }
  CloseHandle(file);
  return identity;
}
