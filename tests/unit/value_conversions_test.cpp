// The value fields' texts and the typed texts read back.
#include "editor/value_conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

TEST(ValueConversions, Formatting) {
  struct Case {
    const char* (*format)(float);
    float value;
    const char* text;
  } cases[] = {
      {formatPercent, 0.004f, "0%"},   {formatPercent, 0.005f, "0%"},   {formatPercent, 0.0051f, "1%"},
      {formatPercent, 0.994f, "99%"},  {formatPercent, 0.995f, "100%"}, {formatPercent, 0.63f, "63%"},
      {formatPercent, 0.5f, "50%"},    {formatPercent, 1.0f, "100%"},   {formatPercent, 1.5f, "150%"},
      {formatPercent, -0.2f, "-19%"},  // trunc(-19.5) toward zero
      {formatHertz, 0.0f, "0.0Hz"},    {formatHertz, 0.5f, "25.0Hz"},   {formatHertz, 1.0f, "50.0Hz"},
      {formatNote, 0.029f, "1/1"},     {formatNote, 0.03f, "1/2"},      {formatNote, 0.47f, "1/4 T"},
      {formatNote, 0.0f, "1/1"},       {formatNote, 1.0f, "1/32 D"},    {formatNote, 7.0f, "1/32 D"},
      {formatNote, -3.0f, "1/1"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.format(c.value), c.text) << c.value;
}

TEST(ValueConversions, HostValuesWithoutAShowableNumber) {
  // Far outside 0..1, infinite or not a number: short texts that say so,
  // never a conversion without an integer or a text longer than the buffer.
  const float values[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 3.4e38f};
  for (auto format : {formatPercent, formatHertz, formatNote}) {
    for (float v : values) {
      const char* text = format(v);
      EXPECT_LT(std::strlen(text), 8u) << v;
    }
  }
  EXPECT_STREQ(formatPercent(NAN), "NaN");
  EXPECT_STREQ(formatPercent(1e30f), "Huge");
  EXPECT_STREQ(formatHertz(-1e30f), "-Huge");
  EXPECT_STREQ(formatHertz(INFINITY), "Huge");
  EXPECT_STREQ(formatNote(NAN), "1/1");  // the note processing plays then
}

TEST(ValueConversions, Parsing) {
  struct Case {
    float (*parse)(const char*);
    const char* text;
    float value;
  } cases[] = {
      {parsePercent, "150", 1.0f},       {parsePercent, "-5", 0.0f},     {parsePercent, "abc", 0.0f},
      {parsePercent, "  42.5 dB", 0.425f}, {parsePercent, "75%", 0.75f}, {parsePercent, "", 0.0f},
      {parsePercent, "nan", 0.0f},       {parsePercent, "inf", 1.0f},
      {parseHertz, "0.01", 0.0f},        {parseHertz, "50", 1.0f},       {parseHertz, "100", 1.0f},
      {parseHertz, "12.5Hz", static_cast<float>((12.5 - 0.01f) * 0.020004f)},
      {parseHertz, "x", 0.0f},           {parseHertz, "-nan", 0.0f},
      {parseNote, "1/4 T", 8 * 0.05882353f}, {parseNote, "1/8", 3 * 0.05882353f},
      {parseNote, "1/4t", 0.0f},         {parseNote, "1/4  T", 0.0f},    {parseNote, "", 0.0f},
      {parseNote, "25", 0.0f},           {parseNote, "1/32 D", 17 * 0.05882353f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.parse(c.text), c.value) << c.text;
}

TEST(ValueConversions, RoundTripsAreCloseButNotExact) {
  EXPECT_STREQ(formatHertz(parseHertz("25")), "25.0Hz");
  EXPECT_NEAR(parseHertz("25"), 0.49990f, 1e-5);
  EXPECT_STREQ(formatPercent(parsePercent("63")), "63%");
  EXPECT_STREQ(formatNote(parseNote("1/16 T")), "1/16 T");
}
