/*
 * Opens a shortcut through the shell's COM link object and overwrites the caller's path with the
 * target's. Paths without the extension return at once, before any COM call; for the others COM
 * must already be initialised on the calling thread, or creation fails and the path stays.
 */
#include "widgets/resolve_shortcut.h"

#include "platform/win32.h"

#include <cctype>
#include <cstring>

namespace {

bool hasShortcutExtension(const char* path) {
  const char* dot = std::strrchr(path, '.');
  if (!dot) return false;
  const char extension[] = ".lnk";
  // Five steps include the terminator, so ".lnkx" fails, and a shorter extension stops at its own
  // terminator before the loop reads past it.
  for (int i = 0; i < 5; ++i)
    if (std::tolower(static_cast<unsigned char>(dot[i])) != extension[i]) return false;
  return true;
}

}  // namespace

bool resolveShortcut(char* path) {
  if (!path || !hasShortcutExtension(path)) return false;
  IShellLinkA* link = nullptr;
  HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                    reinterpret_cast<void**>(&link));
  if (FAILED(result) || !link) return false;
  IPersistFile* file = nullptr;
  result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
  if (SUCCEEDED(result) && file) {
    WCHAR widePath[2048];
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, 2048) == 0) widePath[0] = 0;
    result = file->Load(widePath, STGM_READ);
    if (SUCCEEDED(result)) {
      // No user interface, any match, and at most 500 ms of searching.
      result = link->Resolve(nullptr, SLR_NO_UI | SLR_ANY_MATCH | (500 << 16));
      if (SUCCEEDED(result)) result = link->GetPath(path, shortcutPathSize, nullptr, SLGP_SHORTPATH);
    }
    file->Release();
  }
  link->Release();
  return SUCCEEDED(result);
}
