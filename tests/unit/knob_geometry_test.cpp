// Where a knob puts its handle and its dots, and which value a point on it
// stands for; drawn onto memory contexts and read back pixel by pixel.
#include "editor/editor_layout.h"
#include "tests/support/memory_surface.h"
#include "tests/support/test_bitmap.h"
#include "widgets/canvas.h"
#include "widgets/dot_ring_knob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const Color firstDot{50, 50, 255, 0};
const Color lastDot{50, 255, 50, 0};

// The editor's knobs: 32 x 32, 12 steps from blue to green.
DotRingKnob* editorKnob(const Rect& bounds = Rect(0, 0, 32, 32), ResourceBitmap* handle = nullptr) {
  return new DotRingKnob(bounds, nullptr, 3, nullptr, handle, Point(0, 0), firstDot, lastDot, 12);
}

void drawOn(ControlBase* knob, MemorySurface& surface) {
  Canvas canvas(nullptr, surface.dc, nullptr);
  knob->draw(&canvas);
}

// The dot centres of the editor's knobs, lower left over the top to lower right.
const Point dotCentres[13] = {{6, 24},  {3, 20},  {2, 15},  {3, 10},  {6, 6},
                              {10, 3},  {15, 2},  {20, 3},  {24, 6},  {27, 10},
                              {28, 15}, {27, 20}, {24, 24}};

COLORREF dotColor(int i) { return RGB(50, 50 + 17 * i, 255 - 17 * i); }

}  // namespace

TEST(KnobGeometry, TheHandlePointFollowsTheValueAlongTheArc) {
  struct Case {
    float value;
    Point expected;
  };
  const Case cases[] = {{0.0f, {12, 20}}, {0.5f, {16, 10}}, {1.0f, {20, 20}}};
  DotRingKnob* knob = editorKnob();
  for (const Case& c : cases) {
    knob->setValue(c.value);
    Point p;
    knob->pointForValue(p);
    EXPECT_EQ(p.x, c.expected.x) << c.value;
    EXPECT_EQ(p.y, c.expected.y) << c.value;
  }
  knob->release();
}

TEST(KnobGeometry, APointStandsForTheValueOfItsAngle) {
  struct Case {
    Point p;
    float expected;
  };
  const Case cases[] = {
      {{16, 0}, 0.5f},        // straight up
      {{0, 16}, 1.0f / 6},    // left
      {{32, 16}, 5.0f / 6},   // right
      {{15, 31}, 0.0f},       // the gap, left of straight down: the minimum
      {{17, 31}, 1.0f},       // right of it: the maximum
      {{16, 16}, 5.0f / 6},   // the centre itself reads as angle 0
  };
  DotRingKnob* knob = editorKnob();
  for (const Case& c : cases)
    EXPECT_NEAR(knob->valueForPoint(c.p), c.expected, 1e-6) << c.p.x << "," << c.p.y;

  // A counter-clockwise arc from the lower left: half way lies to the right,
  // and the range may be any.
  knob->setMin(-1.0f);
  knob->setMax(3.0f);
  knob->setArcSweep(4.712389f);
  EXPECT_NEAR(knob->valueForPoint(Point(32, 16)), 1.0f, 1e-6);
  EXPECT_NEAR(knob->valueForPoint(Point(16, 0)), 7.0f / 3, 1e-6);
  knob->setValue(1.0f);
  Point p;
  knob->pointForValue(p);
  EXPECT_EQ(p.x, 22);
  EXPECT_EQ(p.y, 16);
  knob->release();
}

TEST(KnobGeometry, OneDotLightsPerStepUpToTheValue) {
  struct Case {
    float value;
    int lit;
  };
  const Case cases[] = {
      {1.0f, 13}, {0.5f, 7}, {0.08f, 1}, {1.0f / 12, 2}, {0.0f, 1}, {-0.1f, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      // Above the maximum the ring is full, and nothing lights in the gap.
      {7.0f, 13}, {std::numeric_limits<float>::infinity(), 13},
  };
  for (const Case& c : cases) {
    DotRingKnob* knob = editorKnob();
    knob->setValue(c.value);
    MemorySurface surface(32, 32);
    drawOn(knob, surface);
    for (int i = 0; i < 13; ++i) {
      Point d = dotCentres[i];
      COLORREF expected = i < c.lit ? dotColor(i) : RGB(0, 0, 0);
      EXPECT_EQ(surface.at(d.x, d.y), expected) << c.value << " dot " << i;
    }
    // Every lit dot is 13 pixels; the rest is black, with no handle image.
    EXPECT_EQ(surface.count(RGB(0, 0, 0)), 32 * 32 - 13 * c.lit) << c.value;
    knob->release();
  }
}

TEST(KnobGeometry, ADotIsASquareWithFourPointsAround) {
  DotRingKnob* knob = editorKnob();
  MemorySurface surface(32, 32);
  drawOn(knob, surface);  // value 0: dot 0 only, centred on (6, 24)
  for (int y = 20; y <= 28; ++y)
    for (int x = 2; x <= 10; ++x) {
      int dx = std::abs(x - 6), dy = std::abs(y - 24);
      bool inDot = (dx <= 1 && dy <= 1) || (dx + dy == 2 && (dx == 0 || dy == 0));
      EXPECT_EQ(surface.at(x, y), inDot ? dotColor(0) : RGB(0, 0, 0)) << x << "," << y;
    }
  knob->release();
}

TEST(KnobGeometry, TheDotKnobCentresItsHandleImageOnTheHandlePoint) {
  const COLORREF handleColor = RGB(200, 0, 200);
  ResourceBitmap* handle = makeTestBitmap(6, 6, handleColor);
  DotRingKnob* knob = editorKnob(Rect(0, 0, 32, 32), handle);
  handle->release();
  MemorySurface surface(32, 32);
  drawOn(knob, surface);  // value 0: handle point (12, 20), image at (9, 17)
  EXPECT_EQ(surface.count(handleColor), 36);
  EXPECT_EQ(surface.count(handleColor, 9, 17, 15, 23), 36);
  knob->release();
}

TEST(KnobGeometry, TheKnobIsCopiedToItsBounds) {
  const Rect& bounds = editorLayout::speedKnob.rect;
  DotRingKnob* knob = editorKnob(bounds);
  knob->setValue(1.0f);
  MemorySurface surface(100, 200);
  drawOn(knob, surface);
  EXPECT_EQ(surface.at(bounds.left + 24, bounds.top + 24), dotColor(12));
  // covered with black
  EXPECT_EQ(surface.count(RGB(0, 0, 255), bounds.left, bounds.top, bounds.right, bounds.bottom), 0);
  EXPECT_EQ(surface.count(RGB(0, 0, 255)), 100 * 200 - 32 * 32);
  knob->release();
}

TEST(KnobGeometry, APlainKnobDrawsItsHandleAsTwoLinesOrItsImage) {
  struct Case {
    float value;
    Point grey, white;  // first pixels of the two lines
  };
  // Without an image the handle point lies 3 pixels inside the radius.
  const Case cases[] = {{0.0f, {6, 25}, {7, 24}}, {1.0f, {24, 25}, {25, 24}}, {0.5f, {15, 3}, {16, 2}}};
  for (const Case& c : cases) {
    RotaryKnob* knob = new RotaryKnob(Rect(0, 0, 32, 32), nullptr, 1, nullptr, nullptr, Point(0, 0));
    knob->setValue(c.value);
    MemorySurface surface(32, 32, RGB(0, 0, 0));
    drawOn(knob, surface);
    EXPECT_EQ(surface.at(c.grey.x, c.grey.y), RGB(127, 127, 127)) << c.value;
    EXPECT_EQ(surface.at(c.white.x, c.white.y), RGB(255, 255, 255)) << c.value;
    // Both lines end next to the centre, without painting it.
    EXPECT_EQ(surface.at(16, 16), RGB(0, 0, 0)) << c.value;
    knob->release();
  }

  // With a 6 x 6 image the point lies 5 inside, and the image is centred on it.
  const COLORREF handleColor = RGB(0, 200, 0);
  ResourceBitmap* handle = makeTestBitmap(6, 6, handleColor);
  RotaryKnob* knob = new RotaryKnob(Rect(0, 0, 32, 32), nullptr, 1, nullptr, handle, Point(0, 0));
  handle->release();
  knob->setValue(0.5f);  // handle point (16, 5)
  MemorySurface surface(32, 32, RGB(0, 0, 0));
  drawOn(knob, surface);
  EXPECT_EQ(surface.count(handleColor, 13, 2, 19, 8), 36);
  EXPECT_EQ(surface.count(handleColor), 36);
  knob->release();
}
