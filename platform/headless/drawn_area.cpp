// Where a window's pixels were drawn, kept as a few rectangles.
#include "platform/headless/drawn_area.h"

#include "platform/headless/window_table.h"

#include <algorithm>
#include <cstdint>

namespace headless {
namespace {

RECT unite(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// Widened before multiplying, so the product of two large sides does not overflow 32 bits.
int64_t areaOf(const RECT& r) {
  return static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top);
}

// With a gap of 4, a rectangle ending at 10 meets one starting at 14 but not at 15. With a gap of
// 0, touching edges still count.
bool meet(const RECT& a, const RECT& b, int gap) {
  return a.left <= b.right + gap && b.left <= a.right + gap && a.top <= b.bottom + gap &&
         b.top <= a.bottom + gap;
}

}  // namespace

void DrawnArea::grow(int x, int y) {
  add(RECT{x, y, x + 1, y + 1});
}

void DrawnArea::add(const RECT& r) {
  if (r.left >= r.right || r.top >= r.bottom) return;
  // Signalled just on the step from empty to drawn; further drawing stays quiet until take()
  // empties the area.
  if (count == 0) noteWindowChanged();
  for (int i = 0; i < count; ++i) {
    if (meet(rects[i], r, nearby)) {
      rects[i] = unite(rects[i], r);
      // The pixel version of add() tests this rectangle first, so neighbouring pixels of one shape
      // rarely need the full search.
      last = i;
      return;
    }
  }
  if (count < most) {
    rects[count] = r;
    last = count++;
    return;
  }
  // Full: the rectangle that grows least takes it.
  int best = 0;
  int64_t bestGrowth = INT64_MAX;
  for (int i = 0; i < count; ++i) {
    int64_t growth = areaOf(unite(rects[i], r)) - areaOf(rects[i]);
    if (growth < bestGrowth) {
      bestGrowth = growth;
      best = i;
    }
  }
  rects[best] = unite(rects[best], r);
  last = best;
}

std::vector<RECT> DrawnArea::take() {
  std::vector<RECT> taken(rects, rects + count);
  count = 0;
  last = 0;
  // Grown rectangles may have come to overlap: merge until none do.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < taken.size() && !merged; ++i)
      for (size_t j = i + 1; j < taken.size(); ++j)
        if (meet(taken[i], taken[j], 0)) {
          taken[i] = unite(taken[i], taken[j]);
          taken.erase(taken.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          // The erase shifted the indices and the grown rectangle may now reach an earlier one, so
          // the scan restarts. Each merge removes one rectangle, which guarantees an end.
          break;
        }
  }
  return taken;
}

}  // namespace headless
