/*
 * Fills the gain tables over several blocks, resuming at filled and returning null pointers until
 * the last needed entry exists; a different key starts over.
 */
#include "effect/precomputed_gains.h"

#include "effect/modulation_kernel.h"

#include <algorithm>
#include <cstring>

PrecomputedGains::Ready PrecomputedGains::build(const Key& key, const float* rightTable, int32_t budget) {
  if (!(key == built)) {
    built = key;
    filled = 0;
  }
  const int32_t needed = neededFor(key.rightLead);
  if (filled < needed) {
    double dry, wet;
    std::memcpy(&dry, &key.dryBits, sizeof dry);
    std::memcpy(&wet, &key.wetBits, sizeof wet);
    const auto form = activeModulationKernels().formGains;
    const int32_t end = filled + std::clamp(budget, 0, needed - filled);
    if (filled < waveTableLength) form(key.table, dry, wet, left.values, filled, std::min(end, waveTableLength));
    // One piece may straddle both tables: from 3600 with a budget of 65, left gets its last 8
    // entries and right its first 57.
    if (end > waveTableLength)
      form(rightTable, dry, wet, right.values, std::max(filled, waveTableLength) - waveTableLength,
           end - waveTableLength);
    filled = end;
    if (filled < needed) return {nullptr, nullptr};
  }
  return {left.values, key.rightLead ? right.values : nullptr};
}
