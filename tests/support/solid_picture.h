// Pictures of plain colour to register as module bitmaps in scripted tests.
#pragma once

#include "platform/headless/testing.h"

#include <cstddef>
#include <cstdint>

// A picture of one colour, or of two: the upper half in one, the lower in
// the other.
inline headless::Image solidPicture(int width, int height, uint32_t upper, uint32_t lower) {
  headless::Image p;
  p.width = width;
  p.height = height;
  p.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.pixels[static_cast<size_t>(y) * width + x] = y < height / 2 ? upper : lower;
  return p;
}

// A picture of one colour.
inline headless::Image solidPicture(int width, int height, uint32_t color) {
  return solidPicture(width, height, color, color);
}
