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

// Three groups of six: straight, triplet and dotted.
constexpr int noteGroupSize = 6;

// The Speed value that selects note n is n times this: 1/17 as a 32-bit float.
constexpr float noteSpeedStep = 0.05882353f;

constexpr float speedOfNote(int32_t n) { return static_cast<float>(n * static_cast<double>(noteSpeedStep)); }

// 17 * speed + 0.5, whose integer part is the note a Speed value selects.
constexpr double notePosition(float speed) { return (noteDivisionCount - 1) * static_cast<double>(speed) + 0.5; }

// trunc(17 * speed + 0.5) limited to 0..17; a value that is not a number
// gives note 0.
constexpr int32_t noteIndexOf(float speed) {
  double x = notePosition(speed);
  if (!(x >= 1.0)) return 0;
  if (x >= noteDivisionCount - 1) return noteDivisionCount - 1;
  return static_cast<int32_t>(x);
}

// trunc(17 * speed + 0.5) unlimited, for a list that ignores what it cannot
// select; a value without such an integer gives -1.
constexpr int32_t noteStepOf(float speed) {
  double x = notePosition(speed);
  if (!(x > -2147483648.0 && x < 2147483648.0)) return -1;
  return static_cast<int32_t>(x);
}
