/*
 * Turns normalised parameter values into field texts and typed texts back into normalised values.
 * The parsers accept anything: text they cannot read counts as 0, and numeric results are held
 * within 0 to 1.
 */
#include "editor/value_conversions.h"

#include "effect/note_divisions.h"
#include "effect/parameters.h"
#include "effect/value_texts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
constexpr size_t textSize = 32;

// A typed text's leading number; no number (or not a number) reads as 0.
float leadingNumber(const char* text) {
  float x = 0.0f;
  // Empty text makes sscanf return EOF rather than 0, so the test is against 1.
  if (!text || std::sscanf(text, "%f", &x) != 1 || std::isnan(x)) return 0.0f;
  return x;
}
}  // namespace

const char* formatPercent(float value) {
  static char text[textSize];
  writeFieldPercent(value, fieldTextWidth, text, sizeof text);
  return text;
}

float parsePercent(const char* text) {
  float x = leadingNumber(text);
  if (x > 100.0f) return 1.0f;
  if (x < 0.0f) return 0.0f;
  // "50" gives 0.5, and "100" still reaches exactly 1, because the product 0.99999998 rounds up to
  // 1 as a float.
  return static_cast<float>(static_cast<double>(x) * static_cast<double>(0.01f));
}

const char* formatHertz(float value) {
  static char text[textSize];
  writeFieldHertz(value, fieldTextWidth, text, sizeof text);
  return text;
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
  // The match is exact, including case and spaces.
  for (int i = 0; i < noteDivisionCount; ++i)
    if (std::strcmp(text, noteDivisions[i].name) == 0)
      return speedOfNote(i);
  return 0.0f;
}
