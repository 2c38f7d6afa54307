// The shape tables and the note lengths.
#include "effect/note_divisions.h"
#include "effect/shapes.h"
#include "effect/wave_tables.h"
#include "tests/support/shape_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
// Rounds half up at the fifth decimal in double and narrows to float once, so results can be
// compared exactly with literals. For 1 - 3599/3600 = 0.000277..., the scaled value 27.78 + 0.5 is
// floored to 28, giving 0.00028.
float r5(double x) { return static_cast<float>(std::floor(x * 100000.0 + 0.5) / 100000.0); }
}  // namespace

TEST(WaveTables, EveryEntryFollowsItsRule) {
  // The rules evaluated here with the C library's cosine; the tables are
  // built without it, so this also checks their series.
  for (int i = 0; i < waveTableLength; ++i) {
    // Entries from the end of the cycle on do not follow the straight-line formulas: at 3607 the
    // falling saw would reach about -0.0019 and the rising one would pass 1. Both saws hold their
    // end value there instead.
    bool guard = i >= waveTableCycle;
    EXPECT_EQ(fallingSawTable.values[i], guard ? 0.0f : r5(1.0 - i / 3600.0)) << i;
    EXPECT_EQ(risingSawTable.values[i], guard ? 1.0f : r5(i / 3600.0)) << i;
    // The cosine needs no guard case because it is periodic: entry 3603 equals entry 3. That entry
    // is about 0.999993, which rounds to 0.99999, while entry 2 at about 0.999997 rounds to 1.
    EXPECT_EQ(raisedCosineTable.values[i], r5(0.5 + 0.5 * std::cos(2.0 * 3.14159265358979323846 * i / 3600.0))) << i;
    float triangle = guard ? 0.0f : i <= 1800 ? r5(i / 1800.0) : r5(2.0 - i / 1800.0);
    EXPECT_EQ(triangleTable.values[i], triangle) << i;
  }
}

TEST(WaveTables, NamedEntries) {
  struct Case {
    // A reference, because the test is about the shared tables themselves and the cases need no
    // copies of them.
    const WaveTable& table;
    int index;
    float value;
  } cases[] = {
      {fallingSawTable, 0, 1.0f},       {fallingSawTable, 1800, 0.5f},
      {fallingSawTable, 3599, 0.00028f}, {fallingSawTable, 3600, 0.0f},
      {risingSawTable, 900, 0.25f},     {risingSawTable, 3599, 0.99972f},
      {risingSawTable, 3607, 1.0f},     {raisedCosineTable, 0, 1.0f},
      {raisedCosineTable, 2, 1.0f},     {raisedCosineTable, 3, 0.99999f},
      {raisedCosineTable, 1797, 0.00001f}, {raisedCosineTable, 1798, 0.0f},
      {raisedCosineTable, 1802, 0.0f},  {raisedCosineTable, 1803, 0.00001f},
      {raisedCosineTable, 900, 0.5f},   {raisedCosineTable, 2700, 0.5f},
      {raisedCosineTable, 3603, 0.99999f}, {squareTable, 0, 0.0f},
      {squareTable, 5, 0.5f},           {squareTable, 10, 1.0f},
      {squareTable, 1791, 1.0f},        {squareTable, 1796, 0.5f},
      {squareTable, 1801, 0.0f},        {squareTable, 3591, 0.0f},
      {squareTable, 3596, 0.5f},        {squareTable, 3599, 0.8f},
      {squareTable, 3600, 0.9f},        {squareTable, 3601, 1.0f},
      {squareTable, 3607, 1.0f},        {triangleTable, 1, 0.00056f},
      {triangleTable, 1800, 1.0f},      {triangleTable, 3599, 0.00056f},
  };
  for (const Case& c : cases) EXPECT_EQ(c.table.values[c.index], c.value) << c.index;
}

// Each edge has ten steps and therefore eleven values, both ends included. The last edge starts at
// 3591 and crosses the end of the cycle, so entry 3600 is 0.9 and the full level returns only at
// 3601.
TEST(WaveTables, SquareEdgesAreTenEntriesInTenthSteps) {
  for (int i = 0; i <= 10; ++i) {
    // Dividing in double before narrowing gives the float nearest to each tenth; adding up 0.1f
    // would drift and break the exact comparison.
    EXPECT_EQ(squareTable.values[i], static_cast<float>(i / 10.0)) << i;
    EXPECT_EQ(squareTable.values[1791 + i], static_cast<float>((10 - i) / 10.0)) << i;
    EXPECT_EQ(squareTable.values[3591 + i], static_cast<float>(i / 10.0)) << i;
  }
  for (int i = 11; i < 1791; ++i) ASSERT_EQ(squareTable.values[i], 1.0f) << i;
  for (int i = 1801; i < 3591; ++i) ASSERT_EQ(squareTable.values[i], 0.0f) << i;
}

TEST(WaveTables, ShapeCodesPickTheirTables) {
  // Addresses are compared, so a copy with equal contents would not pass. A code outside 1000 to
  // 1004, such as 7, falls back to the triangle.
  EXPECT_EQ(&waveTableFor(1000), &raisedCosineTable);
  EXPECT_EQ(&waveTableFor(1001), &squareTable);
  EXPECT_EQ(&waveTableFor(1002), &risingSawTable);
  EXPECT_EQ(&waveTableFor(1003), &fallingSawTable);
  EXPECT_EQ(&waveTableFor(1004), &triangleTable);
  EXPECT_EQ(&waveTableFor(7), &triangleTable);
  EXPECT_EQ(shapeCodeOf(0.5f), 1002);
  // Values below the range take the first shape, and the top value and infinity take the last.
  EXPECT_EQ(shapeCodeOf(-0.2f), 1000);
  EXPECT_EQ(shapeCodeOf(1.0f), 1004);
  EXPECT_EQ(shapeCodeOf(INFINITY), 1004);
}

TEST(WaveTables, EveryShapesStepSelectsItUpToTheNext) {
  // What an editor's button sends must play that button's shape, and each
  // step's values up to the next step with it.
  for (int32_t s = 0; s < shapeCount; ++s) {
    EXPECT_EQ(shapeCodeOf(waveFormOf(s)), shapes[s].code) << s;
    EXPECT_EQ(&waveTableFor(shapes[s].code), shapes[s].table) << s;
    if (s + 1 < shapeCount) {
      // nextafter towards zero gives the largest float below the next step, so this pins the
      // boundary to a single float. The last shape has no next step and is skipped.
      EXPECT_EQ(shapeCodeOf(std::nextafter(waveFormOf(s + 1), 0.0f)), shapes[s].code) << s;
    }
  }
}

// The right channel reads the rotated table at the left's index: each entry
// is the one `lead` steps on, around the end of the cycle, and a rotation
// into a table that held another overwrites all of it.
TEST(WaveTables, ARotatedTableReadsItsLeadAhead) {
  WaveTable rotated;
  // No shape table holds -1, so an entry the first rotation fails to write shows up. Later rounds
  // find the previous rotation's values in the same place.
  std::fill(std::begin(rotated.values), std::end(rotated.values), -1.0f);
  for (const ShapeInfo& shape : shapes) {
    // Lead 0 and lead 3599 are the extremes: with the latter, entry 1 already wraps to entry 0 of
    // the source.
    for (int32_t lead : {0, 1, 900, 1800, 3599}) {
      rotateWaveTable(shape.table->values, lead, rotated);
      // The entries past the cycle are checked too, and they continue the cycle rather than copy
      // the source's guard values. With lead 0, entry 3600 of the falling saw must be entry 0's 1,
      // not the guard's 0.
      for (int i = 0; i < waveTableLength; ++i)
        ASSERT_EQ(rotated.values[i], shape.table->values[(i + lead) % waveTableCycle])
            << shape.name << " lead " << lead << " entry " << i;
    }
  }
}

TEST(NoteDivisions, IndexOfSpeed) {
  // The expected names match rounding speed * 17 to the nearest of 18 entries: 0.029 gives 0.49
  // and stays at 0, 0.03 gives 0.51 and moves to 1, and 0.47 gives 7.99 and lands on 8.
  // Out-of-range speeds take the nearer end, and NaN takes the first entry.
  struct Case {
    float speed;
    const char* name;
  } cases[] = {{0.0f, "1/1"},   {0.02f, "1/1"},      {0.029f, "1/1"}, {0.03f, "1/2"},
               {5.0f / 17.0f, "1/32"}, {0.47f, "1/4 T"}, {1.0f, "1/32 D"}, {1.5f, "1/32 D"},
               {-0.5f, "1/1"},  {NAN, "1/1"},        {INFINITY, "1/32 D"}, {-INFINITY, "1/1"}};
  for (const Case& c : cases) EXPECT_STREQ(noteDivisions[noteIndexOf(c.speed)].name, c.name) << c.speed;
}

TEST(NoteDivisions, LengthsInBeats) {
  const float straight[] = {4, 2, 1, 0.5f, 0.25f, 0.125f};
  // The table is three runs of six in the same order of lengths: straight from 0, triplets at two
  // thirds from 6, dotted at one and a half from 12. Index 10 is therefore 6 + 4, the 1/16
  // triplet.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(noteDivisions[i].beats, straight[i]);
    EXPECT_EQ(noteDivisions[6 + i].beats, static_cast<float>(straight[i] * 2.0 / 3.0));
    EXPECT_EQ(noteDivisions[12 + i].beats, straight[i] * 1.5f);
  }
  EXPECT_EQ(noteDivisions[6].beats, 2.6666667f);
  EXPECT_STREQ(noteDivisions[10].name, "1/16 T");
  EXPECT_STREQ(noteDivisions[17].name, "1/32 D");
}
