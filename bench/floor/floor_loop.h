// The floor of a path, written once over every path's vector operations
// from the sample loop's own steps (effect/modulation_loop.h): its factors
// and its writeFrames, with each frame's table value loaded from the block's
// arrays in place of the phases and the table reads. A floor's file includes
// its path's operations first, which set MODULATION_TARGET, as the path's
// kernel file does.
#pragma once

#include "bench/floor/floor_kernels.h"
#include "effect/modulation_loop.h"

#include <cstdint>

namespace bench {
namespace {

// The floor of frames [first, end): runLanes without the phases and the
// table, its gains read from the block's arrays.
template <class V, bool accumulate, bool stereo>
MODULATION_TARGET inline void floorLanes(const FloorBlock& b, int32_t first, int32_t end) {
  using Doubles = typename V::Doubles;
  using Floats = typename V::Floats;
  using Factors = modulation::Factors<V>;
  const Doubles dry = V::doubles(b.dryGain), wet = V::doubles(b.wetGain);
  Floats offsets = V::alternating(first % 2 ? -b.offset : b.offset);
  const float* valuesL = b.values[0];
  const float* valuesR = b.values[1];
  const float* inL = b.inputs[0];
  const float* inR = b.inputs[1];
  float* outL = b.outputs[0];
  float* outR = b.outputs[1];
  for (int32_t k = first; k < end; k += V::lanes) {
    const Factors factorL = modulation::factors<V>(V::load(valuesL + k), dry, wet);
    const Factors factorR = stereo ? modulation::factors<V>(V::load(valuesR + k), dry, wet) : factorL;
    modulation::writeFrames<V, accumulate>(inL, inR, outL, outR, k, offsets, factorL, factorR);
    if constexpr (V::lanes % 2 != 0) offsets = -offsets;
  }
}

template <bool accumulate, bool stereo>
MODULATION_TARGET __attribute__((noinline)) void floorRemainder(const FloorBlock& b, int32_t first) {
  floorLanes<modulation::OneLane, accumulate, stereo>(b, first, b.frames);
}

template <class V, bool accumulate, bool stereo>
MODULATION_TARGET void floorBlock(const FloorBlock& b) {
  const int32_t whole = static_cast<int32_t>(static_cast<uint32_t>(b.frames) / V::lanes * V::lanes);
  floorLanes<V, accumulate, stereo>(b, 0, whole);
  if (whole != b.frames) floorRemainder<accumulate, stereo>(b, whole);
}

// A path's floor, made from its vector operations.
template <class V>
constexpr FloorKernels floorKernelsOf() {
  return {{floorBlock<V, false, false>, floorBlock<V, false, true>},
          {floorBlock<V, true, false>, floorBlock<V, true, true>}};
}

}  // namespace
}  // namespace bench
