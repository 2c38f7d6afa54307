// The font on Windows. Under Wine the Linux system's Liberation Sans is
// reached through Wine's own translation of the path, so that plots look
// as the native plxhost draws them; elsewhere Arial from the system's fonts.
#include "tools/plxhost/plot/font_file.h"

#include <windows.h>

namespace {
typedef WCHAR* (CDECL* UnixToDosPath)(const char* unixPath);

std::string fromWide(const WCHAR* text) {
  const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return std::string();
  std::string converted(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, &converted[0], size, nullptr, nullptr);
  converted.resize(static_cast<size_t>(size - 1));
  return converted;
}
}  // namespace

std::string labelFontPath() {
  if (HMODULE kernel = GetModuleHandleA("kernel32.dll")) {
    FARPROC found = GetProcAddress(kernel, "wine_get_dos_file_name");
    if (found) {
      UnixToDosPath translate = reinterpret_cast<UnixToDosPath>(reinterpret_cast<void*>(found));
      if (WCHAR* path = translate(PLXHOST_FONT)) {
        std::string converted = fromWide(path);
        HeapFree(GetProcessHeap(), 0, path);
        if (GetFileAttributesA(converted.c_str()) != INVALID_FILE_ATTRIBUTES) return converted;
      }
    }
  }
  char folder[MAX_PATH] = "";
  const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return "arial.ttf";
  return std::string(folder, length) + "\\Fonts\\arial.ttf";
}
