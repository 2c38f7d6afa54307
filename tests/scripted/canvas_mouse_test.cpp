// What a canvas reads of the mouse: the buttons and modifiers held, and the
// pointer in window coordinates whatever the canvas's offset.
#include "platform/headless/testing.h"
#include "tests/support/test_window.h"
#include "widgets/canvas.h"

#include <gtest/gtest.h>

TEST(CanvasMouse, ButtonsAndModifiers) {
  const struct {
    unsigned held;
    // The last row expects a literal 17, so renumbering the constants fails there, while rows
    // naming the same constants on both sides would still pass.
    int32_t buttons;
  } cases[] = {
      {0, 0},
      {MouseLeft | ModifierShift, MouseLeft | ModifierShift},  // 9
      {MouseRight, MouseRight},
      {MouseMiddle | ModifierControl | ModifierAlt,
       MouseMiddle | ModifierControl | ModifierAlt},
      {MouseLeft | ModifierControl, 17},
  };
  Canvas canvas(nullptr, nullptr, nullptr);
  for (const auto& c : cases) {
    headless::setInputBits(c.held);
    EXPECT_EQ(canvas.getMouseButtons(), c.buttons) << c.held;
  }
  // The held bits outlive the canvas, so they are cleared for later tests.
  headless::setInputBits(0);
}

TEST(CanvasMouse, LocationIsInWindowCoordinatesWhateverTheOffset) {
  TestWindow placed("CanvasMouseTest", DefWindowProcA, WS_VISIBLE, 30, 20, 100, 80);
  HWND window = placed.get();
  HDC dc = GetDC(window);
  headless::setPointer(75, 64);
  {
    Canvas plain(nullptr, dc, window);
    Canvas moved(nullptr, dc, window);
    // The window stands at (30, 20), so the pointer at (75, 64) reads 75 - 30 = 45 and 64 - 20 =
    // 44; an offset leaking in would shift b by 10.
    moved.offset = Point(10, 10);
    Point a, b;
    plain.getMouseLocation(a);
    moved.getMouseLocation(b);
    EXPECT_EQ(a.x, 45);
    EXPECT_EQ(a.y, 44);
    EXPECT_EQ(b.x, a.x);
    EXPECT_EQ(b.y, a.y);
  }
  ReleaseDC(window, dc);
}
