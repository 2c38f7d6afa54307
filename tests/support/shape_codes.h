// The shape table read by code. The plug-in only ever goes from a WaveForm
// value to its row; the tests also name a shape by its code, to hold each
// row's code, table and step to one another.
#pragma once

#include "effect/shapes.h"
#include "effect/wave_tables.h"

#include <cstdint>

constexpr int32_t shapeCodeOf(float waveForm) { return shapeOf(waveForm).code; }

// The row of a code; every code that is not a shape's gives the last shape.
constexpr const ShapeInfo& shapeOfCode(int32_t code) {
  return code >= firstShapeCode && code <= lastShapeCode ? shapes[code - firstShapeCode] : shapes[shapeCount - 1];
}

inline const WaveTable& waveTableFor(int32_t shapeCode) { return *shapeOfCode(shapeCode).table; }
