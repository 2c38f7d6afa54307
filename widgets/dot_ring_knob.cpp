#include "widgets/dot_ring_knob.h"

#include "widgets/canvas.h"
#include "widgets/offscreen_canvas.h"
#include "widgets/pixel_math.h"
#include "widgets/resource_bitmap.h"

#include <cmath>

namespace {
constexpr float ringStart = 3.9269908f;  // 5 pi / 4, the lower left
constexpr float ringSweep = 4.712389f;   // 3 pi / 2, over the top to the lower right
// Past a full turn dots only paint over the ones before them; a value far
// above the range (a host may set any) must not make the loop endless.
constexpr int32_t dotLimit = 256;

int32_t componentStep(uint8_t first, uint8_t last, int32_t steps) {
  if (steps == 0) return 0;
  return (static_cast<int32_t>(last) - static_cast<int32_t>(first)) / steps;
}

// 8-bit arithmetic that wraps around.
uint8_t componentOf(uint8_t first, int32_t step, int32_t i) {
  return static_cast<uint8_t>(static_cast<uint32_t>(first) + static_cast<uint32_t>(step * i));
}
}  // namespace

DotRingKnob::DotRingKnob(const Rect& bounds, ValueListener* listener, int32_t tag,
                         ResourceBitmap* background, ResourceBitmap* image, Point offset,
                         Color first, Color last, int32_t steps)
    : RotaryKnob(bounds, listener, tag, background, image, offset),
      width(bounds.width()),
      height(bounds.height()),
      firstDotColor(first),
      lastDotColor(last),
      dotSteps(steps),
      redStep(componentStep(first.red, last.red, steps)),
      greenStep(componentStep(first.green, last.green, steps)),
      blueStep(componentStep(first.blue, last.blue, steps)) {
  handleInset = 10;
}

DotRingKnob::~DotRingKnob() = default;

void DotRingKnob::draw(Canvas* canvas) {
  OffscreenCanvas off(frame, width, height, ColorBlack);
  Rect whole(0, 0, width, height);
  if (background) {
    Point under(bounds.left, bounds.top);
    background->draw(&off, whole, under);
  }
  Point p;
  pointForValue(p);
  if (handleImage) {
    Rect r(p.x - 3, p.y - 3, p.x - 3 + handleImage->width, p.y - 3 + handleImage->height);
    Point origin(0, 0);
    handleImage->drawTransparent(&off, r, origin);
  }

  double ring = static_cast<float>(0.5 * width - 3.0);
  double low = minValue;
  double range = static_cast<double>(maxValue) - low;
  if (value >= 0.0f) {
    // The ring ends at the maximum: a host's value above it shows the full
    // ring instead of dots running on into the gap in other colours.
    const int32_t lastDot = dotSteps >= 0 && dotSteps < dotLimit ? dotSteps : dotLimit - 1;
    for (int32_t i = 0; i <= lastDot; ++i) {
      double dotValue = i == 0 ? 0.0 : low + range * i / dotSteps;
      if (dotValue > static_cast<double>(value)) break;
      Color c{componentOf(firstDotColor.red, redStep, i),
              componentOf(firstDotColor.green, greenStep, i),
              componentOf(firstDotColor.blue, blueStep, i), 0};
      double theta = static_cast<double>(ringStart) + (dotValue - low) * ringSweep / range;
      int32_t px = truncateToPixel(ring * std::sin(theta) + ring + 3.5) - 1;
      int32_t py = truncateToPixel(ring - ring * std::cos(theta) + 3.5) - 1;
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) off.drawPoint(Point(px + dx, py + dy), c);
      off.drawPoint(Point(px, py - 2), c);
      off.drawPoint(Point(px - 2, py), c);
      off.drawPoint(Point(px + 2, py), c);
      off.drawPoint(Point(px, py + 2), c);
    }
  }
  off.copyTo(canvas, bounds, Point(0, 0));
  setDirty(false);
}
