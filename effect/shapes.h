// The oscillator's shapes, one row each: the code that names it, its name,
// its wave table, the editor's button picture and the curve the editor's
// display draws of it. The WaveForm value selects a shape in steps of
// 1 / waveFormSteps, and every value beyond the steps the last shape.
#pragma once

#include "effect/wave_tables.h"

#include <cstdint>

enum : int32_t {
  SHAPE_SINE = 1000,
  SHAPE_SQUARE = 1001,
  SHAPE_SAW_POS = 1002,
  SHAPE_SAW_NEG = 1003,
  SHAPE_TRIANGLE = 1004,
};

struct ShapeInfo {
  int32_t code;
  const char* name;
  const WaveTable* table;
  int32_t bitmap;  // two states, upper off, lower lit
  // Point i of the display's curve of the given number of points, one cycle
  // in -1..1, positive up. The display shows the shape's character, not its
  // table: the sine starts at its middle, the square has no edges and the
  // triangle peaks a little above 1.
  float (*displayPoint)(int32_t i, int32_t points);
};

float sineDisplayPoint(int32_t i, int32_t points);
float squareDisplayPoint(int32_t i, int32_t points);
float risingDisplayPoint(int32_t i, int32_t points);
float fallingDisplayPoint(int32_t i, int32_t points);
float triangleDisplayPoint(int32_t i, int32_t points);

constexpr ShapeInfo shapes[] = {
    {SHAPE_SINE, "Sine", &raisedCosineTable, 1011, sineDisplayPoint},
    {SHAPE_SQUARE, "Square", &squareTable, 1012, squareDisplayPoint},
    {SHAPE_SAW_POS, "Saw pos.", &risingSawTable, 1013, risingDisplayPoint},
    {SHAPE_SAW_NEG, "Saw neg.", &fallingSawTable, 1014, fallingDisplayPoint},
    {SHAPE_TRIANGLE, "Triangle", &triangleTable, 1015, triangleDisplayPoint},
};

constexpr int32_t shapeCount = static_cast<int32_t>(sizeof shapes / sizeof shapes[0]);
constexpr int32_t firstShapeCode = shapes[0].code;
constexpr int32_t lastShapeCode = shapes[shapeCount - 1].code;

constexpr bool shapeCodesRunOn() {
  for (int32_t s = 0; s < shapeCount; ++s)
    if (shapes[s].code != firstShapeCode + s) return false;
  return true;
}
static_assert(shapeCodesRunOn(), "shape codes count up from the first, in table order");

// The last shape takes the value 1 and every value beyond the steps.
constexpr int32_t waveFormSteps = shapeCount - 1;
constexpr float waveFormStep = 1.0f / waveFormSteps;

// The WaveForm value that selects shape s.
constexpr float waveFormOf(int32_t s) { return static_cast<float>(s) * waveFormStep; }

// trunc(waveFormSteps * v) toward zero for any value; -1 for one that has no
// such integer (not a number, or far out).
constexpr int32_t waveFormStepOf(float waveForm) {
  double k = waveFormSteps * static_cast<double>(waveForm);
  if (!(k > -2147483648.0 && k < 2147483648.0)) return -1;
  return static_cast<int32_t>(k);
}

// The shape a value plays, as an index into shapes: its step when that is a
// shape's before the last, the last shape otherwise.
constexpr int32_t shapeIndexOf(float waveForm) {
  int32_t step = waveFormStepOf(waveForm);
  return step >= 0 && step < waveFormSteps ? step : shapeCount - 1;
}

constexpr const ShapeInfo& shapeOf(float waveForm) { return shapes[shapeIndexOf(waveForm)]; }
