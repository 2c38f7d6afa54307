#include "effect/precomputed_gains.h"

#include <algorithm>
#include <cstring>

namespace {
// Entries [first, end) of a gain table; the same two operations, in the
// same order and precision, as the sample loop's.
void fill(double* __restrict gains, const float* __restrict table, double dry, double wet, int32_t first,
          int32_t end) {
  for (int32_t i = first; i < end; ++i) gains[i] = dry + wet * static_cast<double>(table[i]);
}
}  // namespace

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
    const int32_t end = std::min(needed, filled + std::max(budget, 0));
    if (filled < waveTableLength) fill(left.values, key.table, dry, wet, filled, std::min(end, waveTableLength));
    if (end > waveTableLength)
      fill(right.values, rightTable, dry, wet, std::max(filled, waveTableLength) - waveTableLength,
           end - waveTableLength);
    filled = end;
    if (filled < needed) return {nullptr, nullptr};
  }
  return {left.values, key.rightLead ? right.values : nullptr};
}
