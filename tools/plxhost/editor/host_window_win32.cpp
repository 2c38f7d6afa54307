// The host's window on Windows: a captioned top-level window of its own
// class, placed where all of it is on the screen.
#include "tools/plxhost/editor/host_window.h"

#include "tools/plxhost/loader/windows_error.h"

namespace {
// Windows says "Class does not exist" or the like when there is no display
// to make windows on (Wine without an X server); the user needs to hear
// what to do about it.
std::string noWindowBecause(const std::string& reason) {
  return "cannot open a window for the editor (" + reason +
         "). The editor needs a display: under Wine, set DISPLAY to a running X server, or "
         "run plxhost.exe inside xvfb-run -a (with a Wine server started under it)";
}

const char className[] = "PlxhostEditorHost";
// No system menu: Alt, let go on its own, would otherwise open it.
constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
constexpr int placeX = 48, placeY = 48;
// Pumping ends when nothing is left, or after this long of a window that
// keeps asking for itself.
constexpr DWORD pumpLimit = 2000;
}  // namespace

std::unique_ptr<HostWindow> HostWindow::create(int width, int height, std::string& error) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  if (!GetClassInfoA(instance, className, &windowClass)) {
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = className;
    if (!RegisterClassA(&windowClass)) {
      error = noWindowBecause(lastWindowsError());
      return nullptr;
    }
  }
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  HWND window = CreateWindowExA(0, className, "plxhost editor", style, placeX, placeY,
                                outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                nullptr, instance, nullptr);
  if (!window) {
    error = noWindowBecause(lastWindowsError());
    return nullptr;
  }
  ShowWindow(window, SW_SHOW);
  // Typed keys go to the foreground window's thread.
  SetForegroundWindow(window);
  UpdateWindow(window);
  return std::unique_ptr<HostWindow>(new HostWindow(window));
}

HostWindow::~HostWindow() {
  DestroyWindow(window);
  pumpMessages();
}

HWND HostWindow::editorWindow() const { return FindWindowExA(window, nullptr, nullptr, nullptr); }

void HostWindow::pumpMessages() {
  const DWORD start = GetTickCount();
  do {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
      if (GetTickCount() - start > pumpLimit) return;
    }
  } while (HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0 && GetTickCount() - start <= pumpLimit);
}
