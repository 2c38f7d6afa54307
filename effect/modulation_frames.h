// What every path of the sample loop shares: the phases its first lanes
// start from, the step that moves a lane on by a whole vector, and frames
// run one at a time where a block does not fill a vector.
#pragma once

#include "effect/modulation_kernel.h"
#include "effect/phase_count.h"

#include <cstdint>

namespace modulation {

// One channel's result, in double precision as the vector paths form it.
inline float result(float input, float gain, double dry, double wet) {
  return static_cast<float>(static_cast<double>(input) * (dry + wet * static_cast<double>(gain)));
}

inline int32_t wholeSteps(uint64_t count) { return static_cast<int32_t>(count >> 32); }
inline int32_t fraction(uint64_t count) { return static_cast<int32_t>(static_cast<uint32_t>(count)); }

// Paths with only signed 32-bit compares keep the fraction with its top bit
// flipped, so that a signed compare orders fractions as unsigned and shows
// a carry.
constexpr uint32_t fractionBias = 0x80000000u;
inline int32_t biasedFraction(uint64_t count) {
  return static_cast<int32_t>(static_cast<uint32_t>(count) ^ fractionBias);
}
inline uint64_t countOfBiased(int32_t whole, int32_t biased) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(whole)) << 32) |
         (static_cast<uint32_t>(biased) ^ fractionBias);
}

inline int32_t steppedIndex(int32_t index, int32_t lead) {
  index += lead;
  return index >= waveTableCycle ? index - waveTableCycle : index;
}

// Frames [first, b.frames) one at a time, from the counts the vectors left
// for them; `offset` is the first one's. Answers the count after the last.
template <bool accumulate, bool stereo, int lanes>
inline uint64_t remainingFrames(const ModulationBlock& b, int32_t first, const uint64_t (&counts)[lanes],
                                float offset) {
  const int32_t left = b.frames - first;
  for (int32_t j = 0; j < left; ++j) {
    const int32_t k = first + j;
    const int32_t index = tableIndexOf(counts[j]);
    const float gainL = b.table[index];
    const float gainR = stereo ? b.table[steppedIndex(index, b.rightLead)] : gainL;
    const float l = b.inputs[0][k] + offset, r = b.inputs[1][k] + offset;
    offset = -offset;
    const float resultL = result(l, gainL, b.dryGain, b.wetGain);
    const float resultR = result(r, gainR, b.dryGain, b.wetGain);
    if (accumulate) {
      b.outputs[0][k] += resultL;
      b.outputs[1][k] += resultR;
    } else {
      b.outputs[0][k] = resultL;
      b.outputs[1][k] = resultR;
    }
  }
  return counts[left];
}

}  // namespace modulation
