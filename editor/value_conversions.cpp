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

// The value fields are about five glyphs wide, and the texts of values in
// the parameters' range fit them. A host may set any float: the text of a
// value outside the range is shortened (unit dropped, then the decimal)
// until it fits, or named, so a field never shows a clipped, other number.
constexpr size_t fieldGlyphs = 5;

const char* fitted(char* text, size_t size, double number) {
  if (std::isnan(number)) {
    std::snprintf(text, size, "NaN");
    return text;
  }
  if (std::fabs(number) < 1e9) {
    if (static_cast<size_t>(std::snprintf(text, size, "%.1f", number)) <= fieldGlyphs) return text;
    if (static_cast<size_t>(std::snprintf(text, size, "%.0f", number)) <= fieldGlyphs) return text;
  }
  std::snprintf(text, size, "%s", number < 0 ? "-Huge" : "Huge");
  return text;
}
}  // namespace

const char* formatPercent(float value) {
  static char text[textSize];
  double rounded = 100.0 * static_cast<double>(value) + 0.5;
  if (rounded > -100.0 && rounded < 1000.0) {
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(rounded));
    return text;
  }
  return fitted(text, sizeof text, std::trunc(rounded));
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
  if (hertz >= 0.0 && hertz < 99.95) {
    std::snprintf(text, sizeof text, "%.1fHz", hertz);
    return text;
  }
  return fitted(text, sizeof text, hertz);
}

float parseHertz(const char* text) {
  double x = leadingNumber(text);
  double r = speedOfHertz(x);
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
      return speedOfNote(i);
  return 0.0f;
}
