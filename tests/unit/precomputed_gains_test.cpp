// The precomputed gains are ready only when complete for the block's shape,
// lead and gains; they are begun only once a block's gains repeat the
// previous block's, built a bounded piece per block, and hold exactly the
// loop's dry + wet * entry.
#include "effect/precomputed_gains.h"
#include "effect/wave_tables.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
struct Gains {
  PrecomputedGains gains;
  WaveTable right;
  const float* table = raisedCosineTable.values;
  int32_t lead = 0;
  double dry = 0.25, wet = 1.5;

  PrecomputedGains::Ready block(int32_t budget) {
    if (lead) rotateWaveTable(table, lead, right);
    return gains.prepare(table, right.values, lead, dry, wet, budget);
  }
};

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectEntries(const double* gains, const float* table, double dry, double wet) {
  for (int32_t i = 0; i < waveTableLength; ++i)
    ASSERT_TRUE(sameBits(gains[i], dry + wet * static_cast<double>(table[i]))) << "entry " << i;
}
}  // namespace

TEST(PrecomputedGains, AreBegunOnceTheGainsHoldAndReadyOnlyWhenComplete) {
  struct Case {
    const char* what;
    int32_t lead;
    int32_t budget;
    int blocksUntilReady;  // after the first block of the held gains
  };
  const Case cases[] = {
      {"mono, all at once", 0, waveTableLength, 1},
      {"mono, a piece a block", 0, 1000, 4},
      {"stereo, all at once", 900, 2 * waveTableLength, 1},
      {"stereo, a piece a block", 900, 1000, 8},
      {"stereo, the left table's length a block", 3599, waveTableLength, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gains g;
    g.lead = c.lead;
    EXPECT_EQ(g.block(c.budget).left, nullptr) << "the gains have not held yet";
    int blocks = 1;
    PrecomputedGains::Ready ready = g.block(c.budget);
    while (!ready.left && blocks < 100) {
      EXPECT_EQ(ready.right, nullptr);
      ready = g.block(c.budget);
      ++blocks;
    }
    EXPECT_EQ(blocks, c.blocksUntilReady);
    ASSERT_NE(ready.left, nullptr);
    expectEntries(ready.left, g.table, g.dry, g.wet);
    if (c.lead) {
      ASSERT_NE(ready.right, nullptr);
      expectEntries(ready.right, g.right.values, g.dry, g.wet);
    } else {
      EXPECT_EQ(ready.right, nullptr);
    }
  }
}

// Whatever the tables depend on changing makes them unready at once; they
// are built again only after the new values have held for a block.
TEST(PrecomputedGains, AnyChangeMakesThemUnreadyUntilBuiltAgain) {
  struct Change {
    const char* what;
    void (*apply)(Gains&);
  };
  const Change changes[] = {
      {"the dry gain", [](Gains& g) { g.dry = 0.5; }},
      {"the wet gain", [](Gains& g) { g.wet = -0.0; }},
      {"the shape", [](Gains& g) { g.table = squareTable.values; }},
      {"the lead", [](Gains& g) { g.lead = 1; }},
      {"to mono", [](Gains& g) { g.lead = 0; }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Gains g;
    g.lead = 900;
    const int32_t all = 2 * waveTableLength;
    g.block(all);
    ASSERT_NE(g.block(all).left, nullptr);
    change.apply(g);
    EXPECT_EQ(g.block(all).left, nullptr);
    const PrecomputedGains::Ready ready = g.block(all);
    ASSERT_NE(ready.left, nullptr);
    expectEntries(ready.left, g.table, g.dry, g.wet);
    if (g.lead) expectEntries(ready.right, g.right.values, g.dry, g.wet);
  }
}

// Levels automated on every block never start a build; a change in the
// middle of one starts it over, so no table mixes two sets of gains.
TEST(PrecomputedGains, GainsThatChangeEveryBlockAreNeverBuilt) {
  Gains g;
  for (int block = 0; block < 200; ++block) {
    g.dry = block % 2 ? 0.25 : 0.75;
    EXPECT_EQ(g.block(1 << 20).left, nullptr) << "block " << block;
  }
  g.block(1000);  // held: the left table begun ...
  g.dry = 0.125;  // ... and abandoned
  g.block(1000);
  PrecomputedGains::Ready ready = {nullptr, nullptr};
  for (int block = 0; block < 10 && !ready.left; ++block) ready = g.block(1000);
  ASSERT_NE(ready.left, nullptr);
  expectEntries(ready.left, g.table, 0.125, g.wet);
}
