#include "effect/shapes.h"

#include <cmath>

float sineDisplayPoint(int32_t i, int32_t points) {
  const double pi = 3.14159265358979323846;
  return static_cast<float>(std::sin(i * (2.0 * pi / points)));
}

float squareDisplayPoint(int32_t i, int32_t points) { return i < points / 2 ? 1.0f : -1.0f; }

float risingDisplayPoint(int32_t i, int32_t points) { return static_cast<float>(i * (2.0 / points) - 1.0); }

float fallingDisplayPoint(int32_t i, int32_t points) { return static_cast<float>(1.0 - i * (2.0 / points)); }

// Each half is drawn in half-cycle steps: up from 0 and down again from the
// step past the middle of the half, so the peak point lies on the falling
// line, and the second half mirrors the first below zero.
float triangleDisplayPoint(int32_t i, int32_t points) {
  const int32_t half = points / 2;
  if (i > half) return -triangleDisplayPoint(points - i, points);
  return static_cast<float>(i < half / 2 ? i * (2.0 / half) : 2.0 - i * (2.0 / half));
}
