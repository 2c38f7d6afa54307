// The eighteen note lengths of tempo synchronisation: straight, triplet and
// dotted, one beat being a quarter note.
#pragma once

#include <cstdint>

struct NoteDivision {
  const char* name;
  float beats;
};

constexpr int noteDivisionCount = 18;
extern const NoteDivision noteDivisions[noteDivisionCount];

// The Speed value that selects note n is n times this: 1/17 as a 32-bit float.
constexpr float noteSpeedStep = 0.05882353f;

// trunc(17 * speed + 0.5) limited to 0..17; a value that is not a number
// gives note 0.
constexpr int32_t noteIndexOf(float speed) {
  double x = 17.0 * static_cast<double>(speed) + 0.5;
  if (!(x >= 1.0)) return 0;
  if (x >= 17.0) return 17;
  return static_cast<int32_t>(x);
}
