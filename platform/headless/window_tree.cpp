// Where the windows of a tree lie, and which one is under a point.
#include "platform/headless/window_tree.h"

#include "platform/headless/window_table.h"

#include <algorithm>

namespace headless {
namespace {

const char standInClass[] = "HeadlessDisplayWindow";

bool contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

HWND createStandInTopLevel(int width, int height) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.lpszClassName = standInClass;
  RegisterClassA(&windowClass);  // refused, and kept, when registered before
  return CreateWindowExA(0, standInClass, "", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr,
                         nullptr);
}

bool isInTree(HWND window, HWND topLevel) {
  // A bound, so that no chain of parents can keep this going.
  for (int hops = 0; window && hops < 64; ++hops) {
    if (window == topLevel) return true;
    Window* record = findWindow(window);
    window = record ? record->parent : nullptr;
  }
  return false;
}

bool hasChildren(HWND window) {
  for (HWND w : allWindows())
    if (GetParent(w) == window) return true;
  return false;
}

RECT rectInTopLevel(HWND window, HWND topLevel) {
  Window* w = findWindow(window);
  if (!w) return RECT{0, 0, 0, 0};
  RECT r = w->rect;
  for (HWND p = w->parent; p && p != topLevel;) {
    Window* record = findWindow(p);
    if (!record) break;
    r.left += record->rect.left;
    r.right += record->rect.left;
    r.top += record->rect.top;
    r.bottom += record->rect.top;
    p = record->parent;
  }
  return r;
}

RECT shownRectOf(HWND window, HWND topLevel) {
  RECT shown = rectInTopLevel(window, topLevel);
  for (HWND w = window; w && w != topLevel;) {
    Window* record = findWindow(w);
    if (!record || !(record->style & WS_VISIBLE)) return RECT{0, 0, 0, 0};
    shown = intersection(shown, rectInTopLevel(w, topLevel));
    w = record->parent;
  }
  return shown;
}

RECT intersection(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

HWND windowAt(HWND topLevel, int x, int y, POINT& local) {
  HWND found = topLevel;
  POINT origin{0, 0};
  // Children are made after their parents, and later windows lie above
  // earlier ones: the last window that shows at the point is the one.
  for (HWND w : allWindows()) {
    if (w == topLevel || !isInTree(w, topLevel)) continue;
    if (!contains(shownRectOf(w, topLevel), x, y)) continue;
    found = w;
    const RECT at = rectInTopLevel(w, topLevel);
    origin = POINT{at.left, at.top};
  }
  local = POINT{x - origin.x, y - origin.y};
  return found;
}

HWND childAt(HWND topLevel, int x, int y) {
  HWND found = nullptr;
  for (HWND w : allWindows())
    if (GetParent(w) == topLevel && contains(shownRectOf(w, topLevel), x, y)) found = w;
  return found;
}

void paintWaitingWindows(HWND topLevel) {
  // Most idles find no window waiting anywhere.
  if (!windowNeedingPaint(nullptr)) return;
  // A paint may make another window wait (an edit field asks its parent
  // for colours); a few rounds settle it.
  for (int round = 0; round < 4; ++round) {
    bool painted = false;
    for (HWND w : allWindows()) {
      Window* record = findWindow(w);
      if (!record || !record->hasUpdateRegion || !isInTree(w, topLevel)) continue;
      SendMessageA(w, WM_PAINT, 0, 0);
      // A window that painted nothing must not ask again and again.
      if (Window* after = findWindow(w)) {
        if (after->hasUpdateRegion) validateWindow(w);
      }
      painted = true;
    }
    if (!painted) break;
  }
}

}  // namespace headless
