// A tree of the stand-in's windows composed into one picture, and what
// changed in it.
#include "platform/headless/window_tree_picture.h"

#include "platform/headless/window_table.h"

#include <algorithm>

namespace headless {
namespace {

RECT intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool isEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

bool same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

bool isInTree(HWND window, HWND topLevel) {
  // A bound, so that no chain of parents can keep this going.
  for (int hops = 0; window && hops < 64; ++hops) {
    if (window == topLevel) return true;
    Window* record = findWindow(window);
    window = record ? record->parent : nullptr;
  }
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
    shown = intersect(shown, rectInTopLevel(w, topLevel));
    w = record->parent;
  }
  return shown;
}

std::vector<RECT> WindowTreePicture::takeChanges() {
  std::vector<RECT> changed;
  if (looked && windowChanges() == changesSeen) return changed;
  looked = true;
  const RECT whole{0, 0, width, height};
  std::vector<Place> now;
  for (HWND w : allWindows()) {
    if (!isInTree(w, topLevel)) continue;
    Window* record = findWindow(w);
    const RECT at = w == topLevel ? whole : rectInTopLevel(w, topLevel);
    const RECT shown = w == topLevel ? whole : intersect(shownRectOf(w, topLevel), whole);
    now.push_back(Place{w, shown});
    for (const RECT& d : record->drawn.take()) {
      RECT r = intersect(RECT{d.left + at.left, d.top + at.top, d.right + at.left, d.bottom + at.top}, shown);
      if (!isEmpty(r)) changed.push_back(r);
    }
  }
  // Where windows came, went or moved, the picture changes without any
  // drawing: on both their old and their new places.
  for (const Place& before : places) {
    auto still = std::find_if(now.begin(), now.end(), [&](const Place& p) { return p.window == before.window; });
    if (still == now.end() || !same(still->shown, before.shown))
      if (!isEmpty(before.shown)) changed.push_back(before.shown);
  }
  for (const Place& after : now) {
    auto earlier =
        std::find_if(places.begin(), places.end(), [&](const Place& p) { return p.window == after.window; });
    if (earlier == places.end() || !same(earlier->shown, after.shown))
      if (!isEmpty(after.shown)) changed.push_back(after.shown);
  }
  places.swap(now);
  changesSeen = windowChanges();
  return changed;
}

void WindowTreePicture::compose(const RECT& part, uint32_t* pixels) const {
  const RECT whole{0, 0, width, height};
  const RECT area = intersect(part, whole);
  const LONG rowLength = part.right - part.left;
  if (isEmpty(area)) return;
  for (LONG y = area.top; y < area.bottom; ++y)
    std::fill_n(pixels + static_cast<size_t>(y - part.top) * rowLength + (area.left - part.left),
                area.right - area.left, 0u);
  for (HWND w : allWindows()) {
    if (!isInTree(w, topLevel)) continue;
    Window* record = findWindow(w);
    if (!record || record->pixels.empty()) continue;
    const RECT at = w == topLevel ? whole : rectInTopLevel(w, topLevel);
    RECT shown = intersect(w == topLevel ? whole : shownRectOf(w, topLevel), area);
    shown.right = std::min<LONG>(shown.right, at.left + record->pixelWidth);
    shown.bottom = std::min<LONG>(shown.bottom, at.top + record->pixelHeight);
    for (LONG y = shown.top; y < shown.bottom; ++y)
      std::copy_n(record->pixels.data() + static_cast<size_t>(y - at.top) * record->pixelWidth + (shown.left - at.left),
                  std::max<LONG>(0, shown.right - shown.left),
                  pixels + static_cast<size_t>(y - part.top) * rowLength + (shown.left - part.left));
  }
}

}  // namespace headless
