// The off-screen canvas: painted with its background when made, drawn on in
// its own coordinates, and copied onto another canvas in one transfer.
#include "tests/support/memory_surface.h"
#include "widgets/canvas.h"
#include "widgets/editor_frame.h"
#include "widgets/offscreen_canvas.h"

#include <gtest/gtest.h>

namespace {
const COLORREF blue = RGB(0, 0, 255);
const COLORREF red = RGB(255, 0, 0);
const COLORREF yellow = RGB(255, 255, 0);
}  // namespace

TEST(OffscreenCanvas, StartsPaintedAndCopiesAStrip) {
  Rect bounds(0, 0, 40, 30);
  EditorFrame* frame = new EditorFrame(bounds, nullptr, nullptr);
  MemorySurface whole(20, 10), strip(20, 10);
  {
    Canvas onWhole(frame, whole.dc, nullptr);
    Canvas onStrip(frame, strip.dc, nullptr);
    onStrip.offset = Point(2, 1);
    OffscreenCanvas offscreen(frame, 8, 6, ColorYellow);
    offscreen.copyTo(&onWhole, Rect(0, 0, 8, 6), Point(0, 0));
    offscreen.setFrameColor(ColorRed);
    offscreen.moveTo(Point(0, 3));
    offscreen.lineTo(Point(8, 3));
    offscreen.copyTo(&onStrip, Rect(5, 2, 10, 6), Point(3, 2));
  }
  frame->release();
  // The background covers every pixel of the bitmap.
  EXPECT_EQ(whole.count(yellow, 0, 0, 8, 6), 48);
  EXPECT_EQ(whole.count(blue), 20 * 10 - 48);
  // Source rows 2..5 land on rows 3..6 (the offset moves them by 1); the red
  // row 3 lands on row 4.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      bool copied = x >= 7 && x < 12 && y >= 3 && y < 7;
      COLORREF expected = !copied ? blue : (y == 4 ? red : yellow);
      EXPECT_EQ(strip.at(x, y), expected) << x << "," << y;
    }
}
