// The parts of a window's pixels drawn since a window system last took
// them: a few rectangles, each grown as pixels land on or near it, so one
// control's redraw comes out as one rectangle and two controls apart as
// two. Never included by plug-in code.
#pragma once

#include "platform/headless/win_types.h"

#include <vector>

namespace headless {

class DrawnArea {
 public:
  // A pixel was drawn.
  void add(int x, int y) {
    if (count > 0) {
      const RECT& r = rects[last];
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return;
    }
    grow(x, y);
  }
  void add(const RECT& r);
  bool empty() const { return count == 0; }
  // The rectangles drawn, merged where they overlap or touch; the area is
  // empty afterwards.
  std::vector<RECT> take();

 private:
  void grow(int x, int y);

  // Pixels this close to a rectangle join it: the glyphs of one text, the
  // pieces of one control.
  static constexpr int nearby = 4;
  static constexpr int most = 8;
  RECT rects[most];
  int count = 0;
  int last = 0;
};

}  // namespace headless
