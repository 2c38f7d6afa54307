// Window classes and windows of the headless stand-in.
#include "platform/headless/testing.h"
#include "platform/headless/window_table.h"
#include "platform/win32.h"

#include <algorithm>
#include <map>
#include <memory>
#include <strings.h>
#include <vector>

namespace headless {
namespace {

struct WindowClass {
  WNDCLASSA description{};
  std::string name;
};

struct CaseInsensitiveLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  }
};

std::map<std::string, WindowClass, CaseInsensitiveLess>& classes() {
  static std::map<std::string, WindowClass, CaseInsensitiveLess> table;
  return table;
}

// Windows in creation order; a handle is the address of its record.
std::vector<std::unique_ptr<Window>>& windows() {
  static std::vector<std::unique_ptr<Window>> table;
  return table;
}

ATOM nextAtom = 0xC000;

LRESULT sendTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = findWindow(window);
  if (!w || !w->procedure) return 0;
  return w->procedure(window, message, wParam, lParam);
}

}  // namespace

Window* findWindow(HWND window) {
  if (!window) return nullptr;
  for (auto& w : windows())
    if (reinterpret_cast<HWND>(w.get()) == window) return w.get();
  return nullptr;
}

RECT screenRectOf(HWND window) {
  RECT r{};
  Window* w = findWindow(window);
  if (!w) return r;
  r = w->rect;
  for (HWND p = w->parent; Window* pw = findWindow(p); p = pw->parent) {
    r.left += pw->rect.left;
    r.right += pw->rect.left;
    r.top += pw->rect.top;
    r.bottom += pw->rect.top;
  }
  return r;
}

void invalidateWindow(HWND window, const RECT* rect) {
  Window* w = findWindow(window);
  if (!w) return;
  RECT client{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  RECT add = rect ? *rect : client;
  add.left = std::max(add.left, client.left);
  add.top = std::max(add.top, client.top);
  add.right = std::min(add.right, client.right);
  add.bottom = std::min(add.bottom, client.bottom);
  if (add.left >= add.right || add.top >= add.bottom) return;
  if (!w->hasUpdateRegion) {
    w->updateRect = add;
    w->hasUpdateRegion = true;
  } else {
    w->updateRect.left = std::min(w->updateRect.left, add.left);
    w->updateRect.top = std::min(w->updateRect.top, add.top);
    w->updateRect.right = std::max(w->updateRect.right, add.right);
    w->updateRect.bottom = std::max(w->updateRect.bottom, add.bottom);
  }
}

void validateWindow(HWND window) {
  if (Window* w = findWindow(window)) {
    w->hasUpdateRegion = false;
    w->updateRect = RECT{};
  }
}

HWND windowNeedingPaint(HWND filter) {
  for (auto& w : windows()) {
    HWND handle = reinterpret_cast<HWND>(w.get());
    if (w->hasUpdateRegion && (!filter || filter == handle)) return handle;
  }
  return nullptr;
}

int liveWindowCount() { return static_cast<int>(windows().size()); }

int registeredClassCount() { return static_cast<int>(classes().size()); }

HWND createTopLevelWindow(int width, int height) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "HeadlessHostWindow";
    RegisterClassA(&wc);
    registered = true;
  }
  return CreateWindowExA(0, "HeadlessHostWindow", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                         width, height, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace headless

using headless::Window;
using headless::findWindow;

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  if (!windowClass || !windowClass->lpszClassName) return 0;
  auto& table = headless::classes();
  if (table.count(windowClass->lpszClassName)) return 0;  // already registered
  headless::WindowClass c;
  c.description = *windowClass;
  c.name = windowClass->lpszClassName;
  c.description.lpszClassName = nullptr;
  table[c.name] = c;
  return headless::nextAtom++;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  if (!className) return FALSE;
  auto& table = headless::classes();
  auto it = table.find(className);
  if (it == table.end()) return FALSE;
  for (auto& w : headless::windows())
    if (strcasecmp(w->className.c_str(), className) == 0) return FALSE;  // still in use
  table.erase(it);
  return TRUE;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID) {
  if (!className) return nullptr;
  auto& table = headless::classes();
  auto it = table.find(className);
  if (it == table.end()) return nullptr;
  if (parent && !findWindow(parent)) return nullptr;
  auto w = std::make_unique<Window>();
  w->className = it->second.name;
  w->text = windowName ? windowName : "";
  w->procedure = it->second.description.lpfnWndProc;
  w->instance = instance;
  w->parent = parent;
  w->style = style;
  w->exStyle = exStyle;
  w->id = reinterpret_cast<LONG_PTR>(menu);
  w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  HWND handle = reinterpret_cast<HWND>(w.get());
  headless::windows().push_back(std::move(w));
  headless::sendTo(handle, WM_CREATE, 0, 0);
  // A new visible window is invalid as a whole, so its first paint follows.
  if (findWindow(handle) && (style & WS_VISIBLE)) headless::invalidateWindow(handle, nullptr);
  return findWindow(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND window) {
  if (!findWindow(window)) return FALSE;
  headless::sendTo(window, WM_DESTROY, 0, 0);
  // Children die after their parent has been told, as on the system.
  for (;;) {
    HWND child = nullptr;
    for (auto& w : headless::windows())
      if (w->parent == window) { child = reinterpret_cast<HWND>(w.get()); break; }
    if (!child) break;
    DestroyWindow(child);
  }
  headless::sendTo(window, WM_NCDESTROY, 0, 0);
  headless::discardMessagesFor(window);
  auto& all = headless::windows();
  all.erase(std::remove_if(all.begin(), all.end(),
                           [window](const std::unique_ptr<Window>& w) {
                             return reinterpret_cast<HWND>(w.get()) == window;
                           }),
            all.end());
  return TRUE;
}

BOOL IsWindow(HWND window) { return findWindow(window) ? TRUE : FALSE; }

HWND GetParent(HWND window) {
  Window* w = findWindow(window);
  return w ? w->parent : nullptr;
}

LONG_PTR GetWindowLongA(HWND window, int index) {
  Window* w = findWindow(window);
  if (!w) return 0;
  switch (index) {
    case GWL_USERDATA: return w->userData;
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->procedure);
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_ID: return w->id;
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    default: return 0;
  }
}

LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR value) {
  Window* w = findWindow(window);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongA(window, index);
  switch (index) {
    case GWL_USERDATA: w->userData = value; break;
    case GWL_WNDPROC: w->procedure = reinterpret_cast<WNDPROC>(value); break;
    case GWL_STYLE: w->style = static_cast<DWORD>(value); break;
    case GWL_ID: w->id = value; break;
    default: return 0;
  }
  return old;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_PAINT:
      // Painting nothing still validates, or the message would come back forever.
      headless::validateWindow(window);
      return 0;
    case WM_ERASEBKGND: return 1;
    default: return 0;
  }
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  if (!procedure) return 0;
  return procedure(window, message, wParam, lParam);
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return headless::sendTo(window, message, wParam, lParam);
}
