// Drawing resource bitmaps, plainly and with see-through white, from
// pictures registered as the module's resources; and every drawing object
// given back once canvases and bitmaps are gone.
#include "platform/headless/testing.h"
#include "tests/support/memory_surface.h"
#include "widgets/canvas.h"
#include "widgets/editor_frame.h"
#include "widgets/offscreen_canvas.h"
#include "widgets/resource_bitmap.h"

#include <gtest/gtest.h>

namespace {
constexpr int32_t twoStates = 9001;
// Picture pixels are written 0xRRGGBB, whereas a COLORREF keeps red in its lowest byte, so the two
// must not be compared without colorOf().
const uint32_t upper = 0xC00000, lower = 0x0000C0;
// One step of red away from white: a transparent draw that tolerated almost-white colours would
// lose this pixel.
const uint32_t pureWhite = 0xFFFFFF, nearWhite = 0xFEFFFF;  // (254, 255, 255)
const COLORREF green = RGB(0, 255, 0);

// 34 x 26: a dark red upper half and a dark blue lower half, each with a
// pure white and a near-white pixel.
headless::Image twoStatePicture() {
  headless::Image p;
  p.width = 34;
  p.height = 26;
  p.pixels.resize(34 * 26);
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 34; ++x) p.pixels[y * 34 + x] = y < 13 ? upper : lower;
  // `half` is the first row of each half, so the marks land at (1, 1) and (2, 1) and again at (1,
  // 14) and (2, 14). Either strip can then show how white is treated.
  for (int half : {0, 13}) {
    p.pixels[(half + 1) * 34 + 1] = pureWhite;
    p.pixels[(half + 1) * 34 + 2] = nearWhite;
  }
  return p;
}

// Reorders the channels: 0xC00000 becomes RGB(192, 0, 0), which is stored as 0x0000C0.
COLORREF colorOf(uint32_t pixel) { return RGB(pixel >> 16, (pixel >> 8) & 0xFF, pixel & 0xFF); }

class ResourceBitmapDraw : public ::testing::Test {
 protected:
  // Registration has to come before a test constructs its ResourceBitmap, which takes its size
  // from the resource.
  void SetUp() override { headless::registerBitmapResource(twoStates, picture); }
  void TearDown() override { headless::unregisterBitmapResources(); }

  // The surface holds what `at` (picture coordinates) says for the
  // rectangle, and green everywhere else.
  template <typename Expected>
  void expectSurface(const MemorySurface& s, const Rect& r, Expected at) {
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        // Right and bottom are exclusive, as in GDI: a rectangle from 4 to 38 covers columns 4 to
        // 37.
        bool in = r.left <= x && x < r.right && r.top <= y && y < r.bottom;
        ASSERT_EQ(s.at(x, y), in ? at(x - r.left, y - r.top) : green) << x << "," << y;
      }
  }

  headless::Image picture = twoStatePicture();
};
}  // namespace

TEST_F(ResourceBitmapDraw, LoadsItsSizeFromTheResource) {
  ResourceBitmap* b = new ResourceBitmap(twoStates);
  EXPECT_EQ(b->width, 34);
  EXPECT_EQ(b->height, 26);
  EXPECT_EQ(b->resourceId, twoStates);
  b->release();
}

// This test does without the fixture, so no picture is registered for it and the ids must be found
// among the resources built into the module.
TEST(ResourceBitmap, LoadsTheModulesEmbeddedPictures) {
  const struct {
    int32_t id, width, height;
  } cases[] = {{1001, 320, 213}, {1002, 26, 128}, {1003, 22, 9}, {1005, 6, 6}, {1007, 34, 26}};
  for (const auto& c : cases) {
    ResourceBitmap* b = new ResourceBitmap(c.id);
    EXPECT_EQ(b->width, c.width) << c.id;
    EXPECT_EQ(b->height, c.height) << c.id;
    b->release();
  }
}

TEST_F(ResourceBitmapDraw, TheSourceOffsetSelectsAStrip) {
  ResourceBitmap* b = new ResourceBitmap(twoStates);
  for (bool transparent : {false, true}) {
    SCOPED_TRACE(transparent ? "transparent" : "plain");
    // Each pass gets a fresh green surface; pixels left by the transparent pass or the plain one
    // would otherwise hide a fault in the other.
    MemorySurface s(40, 30, green);
    Canvas canvas(nullptr, s.dc, nullptr);
    // The canvas offset shifts the destination but not the source: (3, 4, 37, 17) lands on (4, 6,
    // 38, 19), while the strip still starts at picture row 13.
    canvas.offset = Point(1, 2);
    Rect r(3, 4, 37, 17);
    if (transparent) b->drawTransparent(&canvas, r, Point(0, 13));
    else b->draw(&canvas, r, Point(0, 13));
    expectSurface(s, Rect(4, 6, 38, 19), [&](int x, int y) {
      uint32_t p = picture.at(x, y + 13);
      // For example, the white pixel at picture (1, 14) falls on surface (5, 7) and has to stay
      // green in the transparent pass.
      return transparent && p == pureWhite ? green : colorOf(p);
    });
  }
  b->release();
}

TEST_F(ResourceBitmapDraw, PureWhiteShowsWhatWasBeneathAndThePictureStaysIntact) {
  ResourceBitmap* b = new ResourceBitmap(twoStates);
  Rect r(2, 1, 36, 27);
  MemorySurface see(40, 30, green);
  {
    Canvas canvas(nullptr, see.dc, nullptr);
    b->drawTransparent(&canvas, r, Point(0, 0));
  }
  expectSurface(see, r, [&](int x, int y) {
    uint32_t p = picture.at(x, y);
    return p == pureWhite ? green : colorOf(p);
  });
  // Picture pixel (2, 1) drawn at the origin (2, 1) lands on (4, 2); being only nearly white, it
  // is painted.
  EXPECT_EQ(see.at(2 + 2, 1 + 1), colorOf(nearWhite));
  ASSERT_NE(b->mask, nullptr);

  MemorySurface plain(40, 30, green);
  {
    Canvas canvas(nullptr, plain.dc, nullptr);
    // The same bitmap is drawn plainly after its mask was made, so white pixels showing here prove
    // that the transparent draw left the picture unchanged.
    b->draw(&canvas, r, Point(0, 0));
  }
  expectSurface(plain, r, [&](int x, int y) { return colorOf(picture.at(x, y)); });
  b->release();
}

TEST_F(ResourceBitmapDraw, EveryObjectIsGivenBack) {
  MemorySurface s(40, 30, green);
  HWND host = headless::createTopLevelWindow(60, 60);
  Rect bounds(0, 0, 40, 30);
  EditorFrame* frame = new EditorFrame(bounds, host, nullptr);
  // Taken after the surface, the window and the frame exist, so their objects belong to the
  // baseline and only what the block creates is measured.
  const int before = headless::liveGdiObjectCount();
  {
    Canvas canvas(nullptr, s.dc, nullptr);
    canvas.setFont(2, 0, FontBold);
    // Replacing a font, here and on the offscreen canvas, must not leave the earlier one behind in
    // the count.
    canvas.setFont(7, 0, 0);
    canvas.setLineStyle(LineDotted);
    canvas.setFillColor(ColorRed);
    canvas.drawString("x", Rect(0, 0, 20, 20), true, AlignLeft);
    ResourceBitmap* b = new ResourceBitmap(twoStates);
    b->drawTransparent(&canvas, Rect(0, 0, 34, 13), Point(0, 13));
    // A second transparent draw from the same bitmap would raise the final count if it made
    // another mask without freeing the first.
    b->drawTransparent(&canvas, Rect(0, 0, 34, 13), Point(0, 0));
    b->draw(&canvas, Rect(0, 0, 34, 13), Point(0, 0));
    // Proves that the block really creates objects; otherwise the equality at the end could hold
    // for nothing.
    EXPECT_GT(headless::liveGdiObjectCount(), before);
    b->release();
    // Declared after `canvas`, so it is destroyed first when the block closes, and both are gone
    // before the count is taken again.
    OffscreenCanvas offscreen(frame, 10, 10, ColorBlack);
    offscreen.setFrameColor(ColorCyan);
    offscreen.setFont(4, 0, 0);
    offscreen.copyTo(&canvas, Rect(0, 0, 10, 10), Point(0, 0));
  }
  EXPECT_EQ(headless::liveGdiObjectCount(), before);
  frame->release();
  DestroyWindow(host);
}
