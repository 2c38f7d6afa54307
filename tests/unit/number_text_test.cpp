// The base's 8-character number texts.
#include "tests/support/probe_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {
// Checks the effect's conversions from numbers to short texts against worked results. Each table
// row names a conversion, and textOf() runs it and returns what was written, so one loop can mix
// several conversions. Arguments travel as floats, so integers that a float cannot hold are tested
// by direct calls instead.
struct TextCase {
  const char* call;
  float argument;
  const char* expected;
};

std::string textOf(ProbeEffect& effect, const TextCase& c) {
  char text[32];
  // The fill leaves no zero byte behind, so the terminator that strlen finds has to come from the
  // conversion.
  std::memset(text, 'x', sizeof text);
  std::string call = c.call;
  if (call == "float") effect.floatToText(c.argument, text);
  if (call == "decibels") effect.decibelsToText(c.argument, text);
  if (call == "hertz") effect.hertzToText(c.argument, text);
  if (call == "milliseconds") effect.millisecondsToText(c.argument, text);
  if (call == "integer") effect.integerToText(static_cast<int32_t>(c.argument), text);
  // Never more than 8 characters and the terminator.
  EXPECT_LE(std::strlen(text), 8u) << call << " " << c.argument;
  return text;
}
}  // namespace

TEST(NumberText, WorkedValues) {
  ProbeEffect effect;  // sample rate 44100
  // Digits are cut, not rounded: 0.7f is held slightly below 0.7 and shows as 0.699999. Hertz is
  // the rate divided by the argument, 44100 / 441 = 100, with 0 giving 0 instead of a division by
  // zero. Milliseconds are argument / rate * 1000, so 441 gives 10.
  const TextCase cases[] = {
      {"float", 0.0f, "0.000000"},
      {"float", 0.5f, "0.500000"},
      {"float", -0.5f, "-0.50000"},
      {"float", 12.25f, "12.25000"},
      {"float", 44100.0f, "44100.00"},
      {"float", 1234567.0f, "1234567."},
      {"float", 0.7f, "0.699999"},
      {"float", -10000000.0f, " Huge!  "},
      {"float", 100000000.0f, " Huge!  "},
      {"float", 99999999.0f, " Huge!  "},  // held as a float it is 1e8
      {"float", INFINITY, " Huge!  "},
      {"float", -INFINITY, " Huge!  "},
      {"decibels", 1.0f, "0.000000"},
      {"decibels", 0.5f, "-6.02059"},
      {"decibels", 2.0f, "6.020599"},
      {"decibels", 0.0f, "  -oo   "},
      {"decibels", -3.0f, "  -oo   "},
      {"hertz", 441.0f, "100.0000"},
      {"hertz", 1.0f, "44100.00"},
      {"hertz", 0.0f, "0.000000"},
      {"milliseconds", 44100.0f, "1000.000"},
      {"milliseconds", 441.0f, "10.00000"},
      {"milliseconds", 1.0f, "0.022675"},
      {"integer", 42.0f, "     42"},
      {"integer", 0.0f, "      0"},
      {"integer", 12345678.0f, "12345678"},
      {"integer", 99999999.0f, " Huge!  "},  // the float argument rounds to 1e8
      {"integer", 100000000.0f, " Huge!  "},
  };
  for (const TextCase& c : cases) EXPECT_EQ(textOf(effect, c), c.expected) << c.call << " " << c.argument;
}

TEST(NumberText, IntegersCutAfterEightCharacters) {
  ProbeEffect effect;
  char text[32];
  effect.integerToText(99999999, text);
  EXPECT_STREQ(text, "99999999");
  // A negative number that is too long keeps its first eight characters, sign included, whereas
  // 100000000 in the table above becomes the Huge text.
  effect.integerToText(-123456789, text);
  EXPECT_STREQ(text, "-1234567");
}

TEST(NumberText, IntegerPartsThatFillTheWidthKeepAllTheirDigits) {
  // The fraction steps leave no room for a point here; dropping the leading
  // digits instead would show another number.
  ProbeEffect effect;
  // The sign uses up one of the eight places: -1234567 fills them all, while -123456 leaves one
  // for the point.
  const TextCase cases[] = {
      {"float", 12345678.0f, "12345678"},
      {"float", -9999999.0f, "-9999999"},
      {"float", -1234567.0f, "-1234567"},
      {"float", -123456.0f, "-123456."},
      {"float", NAN, "  NaN   "},
  };
  for (const TextCase& c : cases) EXPECT_EQ(textOf(effect, c), c.expected) << c.argument;
}

// The rate is the divisor, so a rate of 0 makes 10 samples infinite.
TEST(NumberText, MillisecondsAtAZeroSampleRateAreHuge) {
  ProbeEffect effect;
  effect.setSampleRate(0.0f);
  char text[32];
  effect.millisecondsToText(10.0f, text);
  EXPECT_STREQ(text, " Huge!  ");
  effect.millisecondsToText(0.0f, text);  // 0/0
  EXPECT_STREQ(text, "  NaN   ");
}
