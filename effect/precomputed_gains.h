// Every table entry's gain dry + wet · T[i], formed as the sample loop forms
// it, for blocks whose levels and shape stay: the loop then reads a frame's
// gain instead of widening, multiplying and adding for it. The tables are
// built a piece per block, and only once a block's gains are the previous
// block's, so that levels a host automates on every block cost nothing, and
// levels that change now and then, never holding long enough to be ready,
// cost a block an entry for every few of its frames.
#pragma once

#include "effect/wave_tables.h"

#include <cstdint>
#include <cstring>

struct GainTable {
  double values[waveTableLength];
};

class PrecomputedGains {
 public:
  // What a block reads: both null unless the tables are complete for this
  // shape's table, the right channel's lead and these gains.
  struct Ready {
    const double* left;
    const double* right;  // null in mono (a lead of 0)
  };

  // A block builds an entry for every this many of its frames (and one
  // more, so that the smallest blocks get there too).
  static constexpr int32_t framesAnEntry = 4;
  static int32_t budgetFor(int32_t frames) { return frames / framesAnEntry + 1; }

  // Called once per block before its loop, with the shape's table, its copy
  // rotated by the lead (unread at a lead of 0), and the block's gains. Builds
  // at most `budget` entries.
  Ready prepare(const float* table, const float* rightTable, int32_t rightLead, double dryGain, double wetGain,
                int32_t budget) {
    const Key key = keyOf(table, rightLead, dryGain, wetGain);
    if (key == built && filled == neededFor(rightLead)) {  // the steady block: nothing to do
      previous = key;
      return {left.values, rightLead ? right.values : nullptr};
    }
    if (!(key == previous)) {  // changed since the last block: wait until they hold
      previous = key;
      return {nullptr, nullptr};
    }
    return build(key, rightTable, budget);
  }

 private:
  struct Key {
    const float* table = nullptr;
    int32_t rightLead = 0;
    uint64_t dryBits = 0;
    uint64_t wetBits = 0;
    bool operator==(const Key& other) const {
      return table == other.table && rightLead == other.rightLead && dryBits == other.dryBits &&
             wetBits == other.wetBits;
    }
  };
  static Key keyOf(const float* table, int32_t rightLead, double dryGain, double wetGain) {
    Key key = {table, rightLead, 0, 0};
    std::memcpy(&key.dryBits, &dryGain, sizeof dryGain);
    std::memcpy(&key.wetBits, &wetGain, sizeof wetGain);
    return key;
  }
  static int32_t neededFor(int32_t rightLead) { return rightLead ? 2 * waveTableLength : waveTableLength; }
  // Goes on building for gains that held since the last block.
  Ready build(const Key& key, const float* rightTable, int32_t budget);

  Key previous;  // the last block's
  Key built;     // what the tables hold, or are being built for
  int32_t filled = 0;  // entries built: the left table's, then the right's
  GainTable left;
  GainTable right;
};
