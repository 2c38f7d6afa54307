// The sample loop, written once for every instruction-set path. A path's
// file defines MODULATION_TARGET (the target attribute its functions are
// compiled with, or nothing) and a struct of its vector operations, then
// names the kernels made here with it. Everything here has internal
// linkage, so no path's code can stand in for another's.
#pragma once

#include "effect/modulation_frames.h"

#ifndef MODULATION_TARGET
#error "a path defines MODULATION_TARGET before including the loop"
#endif

namespace modulation {
namespace {

// Runs the block `V::lanes` frames at a time, the frames left over one at a
// time, and answers the left count after the last frame.
template <class V, bool accumulate, bool stereo>
MODULATION_TARGET inline uint64_t runLanes(const ModulationBlock& b) {
  using Integers = typename V::Integers;
  using Doubles = typename V::Doubles;
  using Floats = typename V::Floats;
  using Factors = typename V::Factors;
  const Integers stepWhole = V::integers(b.lanes->whole[V::lanes]);
  const Integers stepFraction = V::integers(b.lanes->fraction[V::lanes]);
  const Integers lead = V::integers(b.rightLead);
  const Doubles dry = V::doubles(b.dryGain), wet = V::doubles(b.wetGain);
  // Every vector starts on an even frame, so its offsets alternate alike.
  const Floats offsets = V::alternating(b.offset);
  const float* table = b.table;
  const float* inL = b.inputs[0];
  const float* inR = b.inputs[1];
  float* outL = b.outputs[0];
  float* outR = b.outputs[1];

  typename V::Phases p = V::firstLanes(b.phase, *b.lanes);
  int32_t k = 0;
  for (; k + V::lanes <= b.frames; k += V::lanes) {
    const Factors factorL = V::factors(V::lookup(table, p.whole), dry, wet);
    const Factors factorR = stereo ? V::factors(V::lookup(table, V::ahead(p.whole, lead)), dry, wet) : factorL;
    // Both channels are read before either is written, as one frame at a
    // time would.
    const Floats l = V::add(V::load(inL + k), offsets);
    const Floats r = V::add(V::load(inR + k), offsets);
    const Floats resultL = V::results(l, factorL);
    const Floats resultR = V::results(r, factorR);
    V::store(outL + k, accumulate ? V::add(V::load(outL + k), resultL) : resultL);
    V::store(outR + k, accumulate ? V::add(V::load(outR + k), resultR) : resultR);
    p = V::advance(p, stepWhole, stepFraction);
  }
  if (k == b.frames) return V::firstLane(p);
  uint64_t counts[V::lanes];
  V::join(p, counts);
  return remainingFrames<accumulate, stereo>(b, k, counts, b.offset);
}

template <class V>
MODULATION_TARGET uint64_t overwriteLanes(const ModulationBlock& b) {
  return b.rightLead ? runLanes<V, false, true>(b) : runLanes<V, false, false>(b);
}

template <class V>
MODULATION_TARGET uint64_t accumulateLanes(const ModulationBlock& b) {
  return b.rightLead ? runLanes<V, true, true>(b) : runLanes<V, true, false>(b);
}

}  // namespace
}  // namespace modulation
