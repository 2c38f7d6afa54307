// Rectangles and points in window pixels.
#pragma once

#include <cstdint>

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  constexpr Rect() = default;
  constexpr Rect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
  constexpr int32_t width() const { return right - left; }
  constexpr int32_t height() const { return bottom - top; }
  // Both edges count as inside: a press on the right or bottom edge hits.
  constexpr bool contains(int32_t x, int32_t y) const {
    return left <= x && x <= right && top <= y && y <= bottom;
  }
};

struct Point {
  int32_t x = 0;
  int32_t y = 0;

  constexpr Point() = default;
  constexpr Point(int32_t px, int32_t py) : x(px), y(py) {}
};
