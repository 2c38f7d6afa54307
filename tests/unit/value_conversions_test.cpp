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
      {formatPercent, 9.995f, "999%"},
      {formatHertz, 0.0f, "0.0Hz"},    {formatHertz, 0.5f, "25.0Hz"},   {formatHertz, 1.0f, "50.0Hz"},
      {formatNote, 0.029f, "1/1"},     {formatNote, 0.03f, "1/2"},      {formatNote, 0.47f, "1/4 T"},
      {formatNote, 0.0f, "1/1"},       {formatNote, 1.0f, "1/32 D"},    {formatNote, 7.0f, "1/32 D"},
      {formatNote, -3.0f, "1/1"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.format(c.value), c.text) << c.value;
}

TEST(ValueConversions, HostValuesOutsideTheRangeGetTextsThatFitTheField) {
  // The fields hold about five glyphs: longer texts would be clipped into
  // another number ("-100.0Hz" showing as "100.0H"), so they are shortened
  // or named. Never an integer conversion of a value without one.
  struct Case {
    // The percent sign goes once the text would pass four characters: -1.0 still gives "-99%", but
    // -1.5 gives -149.5, cut to "-149".
    const char* (*format)(float);
    float value;
    const char* text;
  } cases[] = {
      {formatPercent, 10.0f, "1000"},     {formatPercent, -1.0f, "-99%"},
      {formatPercent, -1.5f, "-149"},     {formatPercent, 999.99f, "99999"},
      {formatPercent, 1e4f, "Huge"},      {formatPercent, -1e30f, "-Huge"},
      {formatPercent, NAN, "NaN"},        {formatPercent, INFINITY, "Huge"},
      {formatHertz, -2.0f, "-100"},       {formatHertz, -0.01f, "-0.5"},
      {formatHertz, 2.0f, "100.0"},       {formatHertz, 20.0f, "999.8"},
      {formatHertz, 100.0f, "4999"},      {formatHertz, -1e30f, "-Huge"},
      {formatHertz, INFINITY, "Huge"},    {formatHertz, NAN, "NaN"},
      {formatNote, NAN, "1/1"},  // the note processing plays then
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(c.format(c.value), c.text) << c.value;
    // The formatter is called afresh for each check, so nothing here depends on how long a
    // returned text stays valid.
    EXPECT_LE(std::strlen(c.format(c.value)), 6u) << c.value;
  }
}

// Leading blanks and trailing units are ignored, and numbers are clamped to 0..1. A note must
// match its name exactly, in case and spacing; anything else gives 0, the value of "1/1". Note
// values are the index times 1/17, so "1/4 T" at index 8 gives about 0.4706.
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
  // Allows four units in the last place, since the expected products are rounded too.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.parse(c.text), c.value) << c.text;
}

TEST(ValueConversions, RoundTripsAreCloseButNotExact) {
  EXPECT_STREQ(formatHertz(parseHertz("25")), "25.0Hz");
  // 24.99 * 0.020004 is about 0.4999, not the 0.5 that also shows as "25.0Hz". The tolerance is a
  // tenth of that gap, so 0.5 would fail.
  EXPECT_NEAR(parseHertz("25"), 0.49990f, 1e-5);
  EXPECT_STREQ(formatPercent(parsePercent("63")), "63%");
  EXPECT_STREQ(formatNote(parseNote("1/16 T")), "1/16 T");
}
