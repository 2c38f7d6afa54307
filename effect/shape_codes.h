// Shape codes name the oscillator's shapes: 1000 + trunc(4 * WaveForm).
#pragma once

#include <cstdint>

enum : int32_t {
  SHAPE_SINE = 1000,
  SHAPE_SQUARE = 1001,
  SHAPE_SAW_POS = 1002,
  SHAPE_SAW_NEG = 1003,
  SHAPE_TRIANGLE = 1004,
};

// trunc(4 * v) toward zero; every result other than 0..3, and a value that
// is not a number, gives the triangle.
constexpr int32_t shapeCodeOf(float waveForm) {
  double k = 4.0 * static_cast<double>(waveForm);
  if (k > -1.0 && k < 4.0) return SHAPE_SINE + static_cast<int32_t>(k);
  return SHAPE_TRIANGLE;
}

const char* shapeNameOf(int32_t shapeCode);
