#include "editor/value_conversions.h"

#include "effect/note_divisions.h"
#include "effect/parameters.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
constexpr size_t textSize = 32;

// A typed text's leading number; no number (or not a number) reads as 0.
float leadingNumber(const char* text) {
  float x = 0.0f;
  if (!text || std::sscanf(text, "%f", &x) != 1 || std::isnan(x)) return 0.0f;
  return x;
}

// The host may set any float. A number that is not one, or whose text would
// not fit the field, is named instead of being converted to an integer or
// printed at length.
const char* notShowable(double number, double limit) {
  if (std::isnan(number)) return "NaN";
  if (number >= limit) return "Huge";
  if (number <= -limit) return "-Huge";
  return nullptr;
}
}  // namespace

const char* formatPercent(float value) {
  static char text[textSize];
  double rounded = 100.0 * static_cast<double>(value) + 0.5;
  if (const char* named = notShowable(rounded, 100000.0)) {
    std::snprintf(text, sizeof text, "%s", named);
    return text;
  }
  std::snprintf(text, sizeof text, "%d%%", static_cast<int>(rounded));
  return text;
}

float parsePercent(const char* text) {
  float x = leadingNumber(text);
  if (x > 100.0f) return 1.0f;
  if (x < 0.0f) return 0.0f;
  return static_cast<float>(static_cast<double>(x) * static_cast<double>(0.01f));
}

const char* formatHertz(float value) {
  static char text[textSize];
  double hertz = speedInHertz(value);
  if (const char* named = notShowable(hertz, 100000.0)) {
    std::snprintf(text, sizeof text, "%s", named);
    return text;
  }
  std::snprintf(text, sizeof text, "%.1fHz", hertz);
  return text;
}

float parseHertz(const char* text) {
  double x = leadingNumber(text);
  double r = (x - static_cast<double>(0.01f)) * static_cast<double>(0.020004f);
  if (r > 1.0) return 1.0f;
  if (r < 0.0) return 0.0f;
  return static_cast<float>(r);
}

const char* formatNote(float value) {
  static char text[textSize];
  std::snprintf(text, sizeof text, "%s", noteDivisions[noteIndexOf(value)].name);
  return text;
}

float parseNote(const char* text) {
  if (!text) return 0.0f;
  for (int i = 0; i < noteDivisionCount; ++i)
    if (std::strcmp(text, noteDivisions[i].name) == 0)
      return static_cast<float>(i * static_cast<double>(0.05882353f));
  return 0.0f;
}
