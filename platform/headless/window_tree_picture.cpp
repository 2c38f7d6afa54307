// A tree of the stand-in's windows composed into one picture, and what
// changed in it.
#include "platform/headless/window_tree_picture.h"

#include "platform/headless/window_table.h"
#include "platform/headless/window_tree.h"

#include <algorithm>

namespace headless {
namespace {

// Zero or negative width or height counts as empty, so a rectangle that clipping has turned inside
// out is dropped as well.
bool isEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

bool same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// Gathers two kinds of change for every window of the tree: what was drawn in it, and a shown
// rectangle that differs from the one kept in places. Rectangles may overlap, as each is added on
// its own.
std::vector<RECT> WindowTreePicture::takeChanges() {
  std::vector<RECT> changed;
  // Without looked, a first call could return early, since changesSeen starts at 0 and the counter
  // might stand there too.
  if (looked && windowChanges() == changesSeen) return changed;
  looked = true;
  const RECT whole{0, 0, width, height};
  std::vector<Place> now;
  for (HWND w : allWindows()) {
    if (!isInTree(w, topLevel)) continue;
    Window* record = findWindow(w);
    const RECT at = w == topLevel ? whole : rectInTopLevel(w, topLevel);
    const RECT shown = w == topLevel ? whole : intersection(shownRectOf(w, topLevel), whole);
    now.push_back(Place{w, shown});
    // Drawing is noted in the window's own coordinates: {0,0,5,5} in a window at (10,20) becomes
    // {10,20,15,25}. What a hidden window drew is taken and dropped here; once it shows, its whole
    // place is reported below.
    for (const RECT& d : record->drawn.take()) {
      RECT r = intersection(RECT{d.left + at.left, d.top + at.top, d.right + at.left, d.bottom + at.top}, shown);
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
  // The places just gathered become what the next call compares with.
  places.swap(now);
  changesSeen = windowChanges();
  return changed;
}

void WindowTreePicture::compose(const RECT& part, uint32_t* pixels) const {
  const RECT whole{0, 0, width, height};
  const RECT area = intersection(part, whole);
  // Rows are laid out for the part asked for, not the clipped area: with part {-5,0,10,10} a row
  // has 15 pixels and the picture's column 0 lands at index 5.
  const LONG rowLength = part.right - part.left;
  if (isEmpty(area)) return;
  for (LONG y = area.top; y < area.bottom; ++y)
    std::fill_n(pixels + static_cast<size_t>(y - part.top) * rowLength + (area.left - part.left),
                area.right - area.left, 0u);
  // The order of allWindows() is the stacking: a later window's copy overwrites what earlier ones
  // left.
  for (HWND w : allWindows()) {
    if (!isInTree(w, topLevel)) continue;
    Window* record = findWindow(w);
    if (!record || record->pixels.empty()) continue;
    const RECT at = w == topLevel ? whole : rectInTopLevel(w, topLevel);
    RECT shown = intersection(w == topLevel ? whole : shownRectOf(w, topLevel), area);
    // The pixel buffer may be smaller than the window's rectangle; the copy must stop at its edge.
    shown.right = std::min<LONG>(shown.right, at.left + record->pixelWidth);
    shown.bottom = std::min<LONG>(shown.bottom, at.top + record->pixelHeight);
    for (LONG y = shown.top; y < shown.bottom; ++y)
      std::copy_n(record->pixels.data() + static_cast<size_t>(y - at.top) * record->pixelWidth + (shown.left - at.left),
                  std::max<LONG>(0, shown.right - shown.left),
                  pixels + static_cast<size_t>(y - part.top) * rowLength + (shown.left - part.left));
  }
}

std::vector<RECT> WindowTreePicture::updateShown(const std::function<void(int x, int y, uint32_t pixel)>& put) {
  std::vector<RECT> toSend;
  std::vector<uint32_t> now;
  for (const RECT& r : takeChanges()) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Keeps the indexes into shown below within the picture.
    if (w <= 0 || h <= 0 || r.left < 0 || r.top < 0 || r.right > width || r.bottom > height) continue;
    now.resize(static_cast<size_t>(w) * h);
    compose(r, now.data());
    // Of what was drawn there, only the pixels that differ from what the
    // window shows are sent: the smallest rectangle around them.
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y) {
      const uint32_t* drawn = now.data() + static_cast<size_t>(y) * w;
      uint32_t* showing = shown.data() + static_cast<size_t>(r.top + y) * width + r.left;
      for (int x = 0; x < w; ++x) {
        if (drawn[x] == showing[x]) continue;
        // Recorded at once, so an overlapping rectangle later in the loop doesn't hand on the same
        // pixel again.
        showing[x] = drawn[x];
        put(r.left + x, r.top + y, drawn[x]);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    // With no pixel different, right is still -1 and left is w. Otherwise the bounds are
    // inclusive, hence the + 1: for r {10,20,30,40} with columns 3 to 5 of row 2 changed,
    // {13,22,16,23} is sent.
    if (right >= left) toSend.push_back(RECT{r.left + left, r.top + top, r.left + right + 1, r.top + bottom + 1});
  }
  return toSend;
}

}  // namespace headless
