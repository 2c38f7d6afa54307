// The library loader for Windows.
#include "tools/plxhost/loader/plugin_library.h"

#include "tools/plxhost/loader/wide_text.h"
#include "tools/plxhost/loader/windows_error.h"

#include <windows.h>

// Loads a plug-in DLL and keeps its module handle, its exported main and its path together in one
// PluginLibrary, which unloads the DLL when destroyed. A failed open leaves nothing loaded and
// puts the reason in error. Symbol lookups and the address test work from the handle and entry
// that open stored. The free functions supply the file name, separator, program directory and file
// check used to find a library. Paths are UTF-8 outside and widened or narrowed at the system
// calls.
std::unique_ptr<PluginLibrary> PluginLibrary::open(const std::string& path, std::string& error) {
  // No message box of the system's when the library or one it needs is missing.
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE module = LoadLibraryW(widened(path).c_str());
  // Read before any other system call can replace the code; 0 after a successful load, so the
  // format test below cannot match.
  const DWORD failed = module ? 0 : GetLastError();
  std::string reason = module ? std::string() : windowsErrorText(failed, path);
  if (failed == ERROR_BAD_EXE_FORMAT)
    reason = "it is not a library this plxhost can load: not a Windows DLL, or one built for "
             "another processor (this plxhost is " +
             std::string(sizeof(void*) == 4 ? "32-bit x86" : "64-bit x86") + ")";
  SetErrorMode(oldMode);
  if (!module) {
    error = "cannot load '" + path + "': " + reason;
    return nullptr;
  }
  FARPROC symbol = GetProcAddress(module, "main");
  if (!symbol) {
    FreeLibrary(module);
    error = "'" + path + "' exports no function main";
    return nullptr;
  }
  std::unique_ptr<PluginLibrary> library(new PluginLibrary);
  library->handle = module;
  library->entryFunction = reinterpret_cast<PluginEntry>(reinterpret_cast<void*>(symbol));
  library->libraryPath = path;
  return library;
}

PluginLibrary::~PluginLibrary() {
  // Function pointers and addresses taken from the library must not be used after this.
  if (handle) FreeLibrary(static_cast<HMODULE>(handle));
}

bool PluginLibrary::exports(const char* name) const { return symbol(name) != nullptr; }

void* PluginLibrary::symbol(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

bool PluginLibrary::contains(const void* address) const {
  MEMORY_BASIC_INFORMATION at{}, entry{};
  // All sections of a loaded image share one AllocationBase, so the DLL's code and static data
  // both match its entry.
  return address && VirtualQuery(address, &at, sizeof at) &&
         VirtualQuery(reinterpret_cast<void*>(entryFunction), &entry, sizeof entry) &&
         at.AllocationBase == entry.AllocationBase;
}

const char* pluginFileName() { return "Trembix2.dll"; }

char pathSeparator() { return '\\'; }

std::string executableDirectory() {
  wchar_t buffer[MAX_PATH + 1];
  DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  // A path of MAX_PATH characters or more comes back cut short.
  if (length == 0 || length >= MAX_PATH) return std::string();
  buffer[length] = L'\0';
  std::string path = narrowed(buffer);
  // "C:\tools\plxhost.exe" is cut at 8 to "C:\tools"; "C:\plxhost.exe" is found at 2 and keeps
  // three characters.
  size_t separator = path.find_last_of("\\/");
  if (separator == std::string::npos) return std::string();
  // A drive's root keeps its separator: "C:" alone names the drive's current folder.
  return path.substr(0, separator == 2 && path[1] == ':' ? 3 : separator);
}

bool isRegularFile(const std::string& path) {
  DWORD attributes = GetFileAttributesW(widened(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
