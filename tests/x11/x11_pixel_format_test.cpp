// The stand-in's pixels in the pixel values of the visuals a host's window
// may have: masks in any place and of any width, and the bits no colour
// mask covers (a 32-bit visual's alpha) set, so a compositor shows the
// editor opaque.
#include <gtest/gtest.h>
// After GoogleTest, whose names Xlib's macros (None) would take.
#include "platform/x11/x11_pixel_format.h"

namespace {

TEST(X11PixelFormat, ColoursGoToTheMasksAndTheRestOfTheDepthIsOpaque) {
  struct Case {
    const char* visual;
    unsigned long red, green, blue;
    int depth;
    uint32_t rgb;
    unsigned long pixel;
  } const cases[] = {
      {"24-bit RGB", 0xFF0000, 0x00FF00, 0x0000FF, 24, 0x123456, 0x123456},
      {"32-bit ARGB", 0xFF0000, 0x00FF00, 0x0000FF, 32, 0x123456, 0xFF123456},
      {"32-bit ARGB, black", 0xFF0000, 0x00FF00, 0x0000FF, 32, 0x000000, 0xFF000000},
      {"24-bit BGR", 0x0000FF, 0x00FF00, 0xFF0000, 24, 0x123456, 0x563412},
      {"16-bit 565, narrowed", 0xF800, 0x07E0, 0x001F, 16, 0x808080, 0x8410},
      {"16-bit 565, white", 0xF800, 0x07E0, 0x001F, 16, 0xFFFFFF, 0xFFFF},
      {"30-bit, widened", 0x3FF00000, 0x000FFC00, 0x000003FF, 30, 0xFF0000, 0x3FC00000},
      {"32-bit with 10-bit colours", 0x3FF00000, 0x000FFC00, 0x000003FF, 32, 0x0000FF, 0xC00003FC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.visual);
    Visual visual{};
    visual.red_mask = c.red;
    visual.green_mask = c.green;
    visual.blue_mask = c.blue;
    EXPECT_EQ(x11::PixelFormat(&visual, c.depth).valueOf(c.rgb), c.pixel);
  }
}

}  // namespace
