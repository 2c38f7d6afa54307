/*
 * Works colours in floats and keeps them as bytes in one vector, row after row from the top.
 * Drawing ends in set, which drops pixels outside the picture, so shapes may hang over its edges;
 * reads outside give black. A blend mixes in floats with the stored byte and rounds the result
 * again.
 */
#include "tools/image/raster.h"

#include <algorithm>
#include <cmath>

Colour mix(Colour a, Colour b, float t) {
  // t is not limited here: 0 gives a, 1 gives b, and values beyond run past them until toRgb
  // clamps.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour brighten(Colour c, float amount) { return {c.r + amount, c.g + amount, c.b + amount}; }

Colour toColour(Rgb c) { return {float(c.r), float(c.g), float(c.b)}; }

namespace {
uint8_t toByte(float v) {
  // Written as a negation so that NaN, which fails every comparison, ends here and not in lround.
  if (!(v > 0.0f)) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<uint8_t>(std::lround(v));
}
}  // namespace

Rgb toRgb(Colour c) { return {toByte(c.r), toByte(c.g), toByte(c.b)}; }

// pixels_ is sized from the clamped members, so width_ and height_ must stay declared before it.
Raster::Raster(int width, int height, Rgb fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Rgb Raster::get(int x, int y) const {
  if (!contains(x, y)) return {0, 0, 0};
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Raster::set(int x, int y, Rgb c) {
  if (contains(x, y)) pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Raster::blend(int x, int y, Colour c, float opacity) {
  // The negated test turns away a NaN opacity too.
  if (!contains(x, y) || !(opacity > 0.0f)) return;
  if (opacity > 1.0f) opacity = 1.0f;
  set(x, y, mix(colourAt(x, y), c, opacity));
}

void Raster::fill(Box area, Colour c) {
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) set(x, y, c);
}

void Raster::fillRect(int left, int top, int right, int bottom, Rgb c) {
  // Limiting the loops to the picture keeps a huge rectangle from costing more than the picture's
  // own pixels.
  for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
    for (int x = std::max(left, 0); x < std::min(right, width_); ++x) set(x, y, c);
}

namespace {
// With dash 3 and gap 2, steps 0 to 2 are drawn and 3 and 4 skipped. A dash of 0 means a solid
// line and is tested first, which avoids a modulo by zero.
bool dashOn(int step, int dash, int gap) { return dash <= 0 || step % (dash + gap) < dash; }
}  // namespace

void Raster::horizontalLine(int left, int right, int y, Rgb c, int dash, int gap) {
  if (left > right) std::swap(left, right);
  for (int x = left; x <= right; ++x)
    if (dashOn(x - left, dash, gap)) set(x, y, c);
}

void Raster::verticalLine(int x, int top, int bottom, Rgb c, int dash, int gap) {
  if (top > bottom) std::swap(top, bottom);
  for (int y = top; y <= bottom; ++y)
    if (dashOn(y - top, dash, gap)) set(x, y, c);
}

void Raster::frameRect(int left, int top, int right, int bottom, Rgb c) {
  horizontalLine(left, right, top, c);
  horizontalLine(left, right, bottom, c);
  verticalLine(left, top, bottom, c);
  verticalLine(right, top, bottom, c);
}

Raster Raster::crop(Box area) const {
  Raster part(area.width(), area.height());
  // The result keeps the full size of area; whatever lies outside this picture comes out black.
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x) part.set(x, y, get(area.left + x, area.top + y));
  return part;
}

void Raster::paste(const Raster& picture, int x, int y) {
  for (int py = 0; py < picture.height(); ++py)
    for (int px = 0; px < picture.width(); ++px) set(x + px, y + py, picture.get(px, py));
}

void Raster::pasteTransparent(const Raster& picture, int x, int y) {
  for (int py = 0; py < picture.height(); ++py)
    for (int px = 0; px < picture.width(); ++px) {
      Rgb c = picture.get(px, py);
      if (!(c == pureWhite)) set(x + px, y + py, c);
    }
}
