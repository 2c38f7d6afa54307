// Window classes and windows of the headless stand-in.
#include "platform/headless/creation_counts.h"
#include "platform/headless/embedding.h"
#include "platform/headless/message_queue.h"
#include "platform/headless/never_destroyed_table.h"
#include "platform/headless/window_table.h"
#include "platform/win32.h"

#include <algorithm>
#include <map>
#include <memory>
#include <strings.h>

namespace headless {
namespace {

// Holds the registered classes and the live windows in two maps and runs the life of a window on
// them. CreateWindowExA copies the name and procedure of a class into a new record, and later
// calls reach that record through its handle. Creation and destruction send messages in the middle
// of their work, and the procedure may destroy windows there, so handles are looked up again after
// such a call unless the record is known to stay. Update regions are kept in the same records, one
// bounding rectangle per window.
struct WindowClass {
  WNDCLASSA description{};
  std::string name;
};

// Makes names that differ only in case one key, so registering "Panel" after "PANEL" is refused as
// a duplicate.
struct CaseInsensitiveLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  }
};

std::map<std::string, WindowClass, CaseInsensitiveLess>& classes() {
  static NeverDestroyedTable<std::map<std::string, WindowClass, CaseInsensitiveLess>> table;
  return table.get();
}

// Live windows by handle value. Handle values only grow, so the map's order
// is the creation order and a destroyed window's handle never comes back.
std::map<uintptr_t, std::unique_ptr<Window>>& windows() {
  static NeverDestroyedTable<std::map<uintptr_t, std::unique_ptr<Window>>> table;
  return table.get();
}

uintptr_t nextHandle = 0x10010;
ATOM nextAtom = 0xC000;
uint64_t changes = 0;

uintptr_t keyOf(HWND window) { return reinterpret_cast<uintptr_t>(window); }

}  // namespace

// The pointer belongs to the table and dies when DestroyWindow erases the entry. Don't keep it
// across a sent message unless something prevents that.
Window* findWindow(HWND window) {
  auto it = windows().find(keyOf(window));
  return it == windows().end() ? nullptr : it->second.get();
}

// A copy of the handles, so a caller may destroy windows while walking it. A handle in it can be
// dead by the time it is reached.
std::vector<HWND> allWindows() {
  std::vector<HWND> result;
  for (auto& entry : windows()) result.push_back(reinterpret_cast<HWND>(entry.first));
  return result;
}

RECT screenRectOf(HWND window) {
  RECT r{};
  Window* w = findWindow(window);
  if (!w) return r;
  r = w->rect;
  // Child rectangles are relative to their parent, so the offsets of all ancestors add up: a left
  // of 10 in a parent at 100 gives 110. The right edge also moves by the parent's left, which
  // keeps the width. The walk ends at a null or unknown parent.
  for (Window* pw = findWindow(w->parent); pw; pw = findWindow(pw->parent)) {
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
  // The update region is in client coordinates and is clipped to the client area. A rectangle with
  // nothing left after clipping changes nothing.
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
    // The region grows to the box around both rectangles: {0,0,10,10} joined with {50,50,60,60}
    // becomes {0,0,60,60}, including area nobody invalidated.
    w->updateRect.left = std::min(w->updateRect.left, add.left);
    w->updateRect.top = std::min(w->updateRect.top, add.top);
    w->updateRect.right = std::max(w->updateRect.right, add.right);
    w->updateRect.bottom = std::max(w->updateRect.bottom, add.bottom);
  }
}

void validateWindow(HWND window) {
  if (Window* w = findWindow(window)) {
    w->hasUpdateRegion = false;
    w->erasePending = false;
    w->updateRect = RECT{};
  }
}

// Goes in handle order, so the oldest window with an update region comes first. A filter matches
// that one window only, not its children.
HWND windowNeedingPaint(HWND filter) {
  for (auto& entry : windows()) {
    HWND handle = reinterpret_cast<HWND>(entry.first);
    if (entry.second->hasUpdateRegion && (!filter || filter == handle)) return handle;
  }
  return nullptr;
}

uint64_t windowChanges() { return changes; }

void noteWindowChanged() { ++changes; }

void moveHandlesAbove32Bits() {
  constexpr uint64_t above = 0x100000000ull;
  // Affects only windows created later: the next handle becomes 0x100010010. A second call changes
  // nothing, and neither does a call where pointers have 32 bits.
  if (sizeof(uintptr_t) > 4 && nextHandle < above) nextHandle = static_cast<uintptr_t>(above + 0x10010);
}

const WNDCLASSA* classDescription(const char* name) {
  if (!name) return nullptr;
  auto it = classes().find(name);
  return it == classes().end() ? nullptr : &it->second.description;
}

int classCount() { return static_cast<int>(classes().size()); }

}  // namespace headless

using headless::Window;
using headless::findWindow;

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return 0;
  auto& table = headless::classes();
  if (table.count(windowClass->lpszClassName)) return 0;  // already registered
  headless::WindowClass c;
  c.description = *windowClass;
  c.name = windowClass->lpszClassName;
  // The caller's strings may be gone after this call, so their pointers are not kept. The class
  // name lives on in c.name and as the key.
  c.description.lpszClassName = nullptr;
  c.description.lpszMenuName = nullptr;
  table[c.name] = c;
  return headless::nextAtom++;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  if (!className) return FALSE;
  auto& table = headless::classes();
  auto it = table.find(className);
  if (it == table.end()) return FALSE;
  for (auto& entry : headless::windows())
    if (strcasecmp(entry.second->className.c_str(), className) == 0) return FALSE;  // in use
  table.erase(it);
  return TRUE;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID) {
  if (!className) return nullptr;
  headless::registerSystemClasses();
  auto& table = headless::classes();
  auto it = table.find(className);
  if (it == table.end()) return nullptr;
  if (parent && !findWindow(parent)) {
    // A window of the real window system, which an embedder may stand in for.
    headless::Embedder* e = headless::embedder();
    parent = e ? e->adoptParent(parent, std::max(width, 0), std::max(height, 0)) : nullptr;
    if (!parent || !findWindow(parent)) return nullptr;
  }
  if ((style & WS_CHILD) && !parent) return nullptr;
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
  uintptr_t key = headless::nextHandle;
  headless::nextHandle += 0x10;
  HWND handle = reinterpret_cast<HWND>(key);
  headless::windows()[key] = std::move(w);
  headless::noteWindowChanged();
  headless::counts::windowCreated();
  // WM_CREATE answering -1 refuses the window.
  if (SendMessageA(handle, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  if (!findWindow(handle)) return nullptr;
  // A new visible window is invalid as a whole, so its first paint follows.
  if (style & WS_VISIBLE) {
    headless::invalidateWindow(handle, nullptr);
    if (Window* created = findWindow(handle)) created->erasePending = true;
  }
  return handle;
}

BOOL DestroyWindow(HWND window) {
  Window* w = findWindow(window);
  if (!w || w->destroying) return FALSE;
  w->destroying = true;
  SendMessageA(window, WM_DESTROY, 0, 0);
  // Children die after their parent has been told, as on the system.
  for (HWND child : headless::allWindows()) {
    Window* c = findWindow(child);
    if (c && c->parent == window) DestroyWindow(child);
  }
  SendMessageA(window, WM_NCDESTROY, 0, 0);
  headless::forgetDropTarget(window);
  headless::discardMessagesFor(window);
  HWND parent = w->parent;
  headless::windows().erase(headless::keyOf(window));
  headless::noteWindowChanged();
  if (headless::Embedder* e = headless::embedder()) e->windowDestroyed(window, parent);
  return TRUE;
}

BOOL IsWindow(HWND window) { return findWindow(window) ? TRUE : FALSE; }

HWND GetParent(HWND window) {
  Window* w = findWindow(window);
  return w ? w->parent : nullptr;
}

LONG_PTR GetWindowLongPtrA(HWND window, int index) {
  Window* w = findWindow(window);
  if (!w) return 0;
  switch (index) {
    case GWLP_USERDATA: return w->userData;
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->procedure);
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWLP_ID: return w->id;
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    default: return 0;
  }
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  Window* w = findWindow(window);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongPtrA(window, index);
  switch (index) {
    case GWLP_USERDATA: w->userData = value; break;
    case GWLP_WNDPROC:
      if (!value) return 0;
      w->procedure = reinterpret_cast<WNDPROC>(value);
      break;
    case GWL_STYLE:
      w->style = static_cast<DWORD>(value);
      headless::noteWindowChanged();
      break;
    case GWLP_ID: w->id = value; break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    default: return 0;
  }
  return old;
}

namespace {
// Where pointers are wider than a LONG, a procedure or an instance cannot
// pass through the 32-bit calls at all.
bool holdsOnlyPointers(int index) {
  return sizeof(LONG_PTR) > sizeof(LONG) && (index == GWLP_WNDPROC || index == GWLP_HINSTANCE);
}
}  // namespace

LONG GetWindowLongA(HWND window, int index) {
  if (holdsOnlyPointers(index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  // Other values are cut to the width of a LONG, so user data holding a wide pointer does not
  // survive this call.
  return static_cast<LONG>(GetWindowLongPtrA(window, index));
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
  if (holdsOnlyPointers(index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return static_cast<LONG>(SetWindowLongPtrA(window, index, value));
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
  if (!rect || !findWindow(window)) return FALSE;
  *rect = headless::screenRectOf(window);
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  Window* w = findWindow(window);
  if (!rect || !w) return FALSE;
  *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return TRUE;
}
