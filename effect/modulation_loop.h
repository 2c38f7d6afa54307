// The sample loop, written once for every instruction-set path: the lanes'
// phases, their advance and wrap, the table index and the gains. A path's
// header (effect/modulation_sse2.h and its like) defines MODULATION_TARGET
// (the target attribute its functions are compiled with, or nothing) and a
// struct of its vector operations; the path's file includes it and makes
// its kernels here with kernelsOf, as the benchmarks make the path's floor.
// The frames left after the last whole vector run by the same steps, one
// lane wide. Everything here has internal linkage, so no path's code can
// stand in for another's.
//
// A struct of vector operations V holds:
//   lanes, halves       frames a vector holds; double vectors its floats widen to
//   fractionBias        what the lanes' fractions are held XOR'ed with (0, or the
//                       top bit where the path compares only signed)
//   Integers            32-bit lanes
//   integers(v), loadIntegers(p), firstInteger(x), add(a, b), greater(a, b)
//   carried(before, after)   the fraction's add carried
//   plusOneWhere(m, x), minusWhere(m, x, amount)   m: what a compare answers
//   Floats: alternating(o) (o, -o, ...), load, store, add, lookup(table, index)
//   store(doubles*, Doubles)
//   Doubles: doubles(v), add, mul, widened(floats, half), narrowed(halves),
//            lookup(gains, index, halves) (a vector's precomputed gains)
//   readsGains(lanes)   whether blocks of this increment read their
//                       precomputed gains, where they are ready, rather
//                       than forming them from the table: where that
//                       measured faster on the path
#pragma once

#include "effect/modulation_kernel.h"
#include "effect/modulation_one_lane.h"
#include "effect/phase_count.h"

#include <cstdint>

#ifndef MODULATION_TARGET
#error "a path defines MODULATION_TARGET before including the loop"
#endif

namespace modulation {
namespace {

// Every lane's count in two halves: the whole steps, which are the table
// indices, and the fraction, biased as the path compares it.
template <class V>
struct Phases {
  typename V::Integers whole;
  typename V::Integers fraction;
};

// dry + wet * gain of a vector's frames, in double precision.
template <class V>
struct Factors {
  typename V::Doubles half[V::halves];
};

// Whole steps below two cycles brought into the cycle: one subtraction
// suffices, as both the steps and what is added to them are below a cycle.
template <class V>
MODULATION_TARGET inline typename V::Integers wrapped(typename V::Integers whole) {
  return V::minusWhere(V::greater(whole, V::integers(waveTableCycle - 1)), whole, V::integers(waveTableCycle));
}

// Every lane moved on by a step below one cycle.
template <class V>
MODULATION_TARGET inline Phases<V> advanced(const Phases<V>& p, typename V::Integers stepWhole,
                                            typename V::Integers stepFraction) {
  const typename V::Integers fraction = V::add(p.fraction, stepFraction);
  const typename V::Integers whole = V::plusOneWhere(V::carried(p.fraction, fraction), V::add(p.whole, stepWhole));
  return {wrapped<V>(whole), fraction};
}

// A count in every lane, moved on by each lane's offset.
template <class V>
MODULATION_TARGET inline Phases<V> firstLanes(uint64_t count, const LaneOffsets& lanes) {
  const Phases<V> start = {V::integers(tableIndexOf(count)),
                           V::integers(static_cast<int32_t>(phaseFractionOf(count) ^ V::fractionBias))};
  return advanced<V>(start, V::loadIntegers(lanes.whole), V::loadIntegers(lanes.fraction));
}

template <class V>
MODULATION_TARGET inline uint64_t firstLane(const Phases<V>& p) {
  return phaseCountOfParts(V::firstInteger(p.whole),
                           static_cast<uint32_t>(V::firstInteger(p.fraction)) ^ V::fractionBias);
}

template <class V>
MODULATION_TARGET inline Factors<V> factors(typename V::Floats gains, typename V::Doubles dry,
                                            typename V::Doubles wet) {
  Factors<V> f;
#pragma GCC unroll 2
  for (int h = 0; h < V::halves; ++h) f.half[h] = V::add(dry, V::mul(wet, V::widened(gains, h)));
  return f;
}

// The same factors, read from a table of precomputed gains.
template <class V>
MODULATION_TARGET inline Factors<V> factors(const double* gains, typename V::Integers index) {
  Factors<V> f;
  V::lookup(gains, index, f.half);
  return f;
}

template <class V>
MODULATION_TARGET inline typename V::Floats results(typename V::Floats input, const Factors<V>& f) {
  typename V::Doubles r[V::halves];
#pragma GCC unroll 2
  for (int h = 0; h < V::halves; ++h) r[h] = V::mul(V::widened(input, h), f.half[h]);
  return V::narrowed(r);
}

// One vector's frames of both channels: each input plus the offset, times
// its factors, written or added to the output. Both channels are read
// before either is written, as one frame at a time would. The kernels and
// the benchmarks' floor (bench/floor) share it, so the floor does exactly
// the kernels' arithmetic.
template <class V, bool accumulate>
MODULATION_TARGET inline void writeFrames(const float* inL, const float* inR, float* outL, float* outR, int32_t k,
                                          typename V::Floats offsets, const Factors<V>& factorL,
                                          const Factors<V>& factorR) {
  using Floats = typename V::Floats;
  const Floats l = V::add(V::load(inL + k), offsets);
  const Floats r = V::add(V::load(inR + k), offsets);
  const Floats resultL = results<V>(l, factorL);
  const Floats resultR = results<V>(r, factorR);
  V::store(outL + k, accumulate ? V::add(V::load(outL + k), resultL) : resultL);
  V::store(outR + k, accumulate ? V::add(V::load(outR + k), resultR) : resultR);
}

// Runs frames [first, end), `V::lanes` at a time, from the count of frame
// `first`, and answers the count of frame `end`.
template <class V, bool accumulate, bool stereo, bool precomputed>
MODULATION_TARGET inline uint64_t runLanes(const ModulationBlock& b, int32_t first, int32_t end, uint64_t count) {
  using Integers = typename V::Integers;
  using Doubles = typename V::Doubles;
  using Floats = typename V::Floats;
  const Integers stepWhole = V::integers(b.lanes->whole[V::lanes]);
  const Integers stepFraction = V::integers(b.lanes->fraction[V::lanes]);
  const Doubles dry = V::doubles(b.dryGain), wet = V::doubles(b.wetGain);
  Floats offsets = V::alternating(first % 2 ? -b.offset : b.offset);
  const float* table = b.table;
  const float* rightTable = b.rightTable;
  const double* gains = b.gains;
  const double* rightGains = b.rightGains;
  const float* inL = b.inputs[0];
  const float* inR = b.inputs[1];
  float* outL = b.outputs[0];
  float* outR = b.outputs[1];

  Phases<V> p = firstLanes<V>(count, *b.lanes);
  for (int32_t k = first; k < end; k += V::lanes) {
    // The right channel's tables are rotated by its lead, so both read at
    // one index and share its window test.
    Factors<V> factorL, factorR;
    if constexpr (precomputed) {
      factorL = factors<V>(gains, p.whole);
      factorR = stereo ? factors<V>(rightGains, p.whole) : factorL;
    } else {
      factorL = factors<V>(V::lookup(table, p.whole), dry, wet);
      factorR = stereo ? factors<V>(V::lookup(rightTable, p.whole), dry, wet) : factorL;
    }
    writeFrames<V, accumulate>(inL, inR, outL, outR, k, offsets, factorL, factorR);
    p = advanced<V>(p, stepWhole, stepFraction);
    // A vector of an odd number of frames starts the next on the other sign.
    if constexpr (V::lanes % 2 != 0) offsets = -offsets;
  }
  return firstLane<V>(p);
}

// The frames after the last whole vector, apart from it so that the vector
// loop keeps its registers for itself.
template <bool accumulate, bool stereo, bool precomputed>
MODULATION_TARGET __attribute__((noinline)) uint64_t runRemainder(const ModulationBlock& b, int32_t first,
                                                                  uint64_t count) {
  return runLanes<OneLane, accumulate, stereo, precomputed>(b, first, b.frames, count);
}

// The block, and the left count after its last frame.
template <class V, bool accumulate, bool stereo, bool precomputed>
MODULATION_TARGET inline uint64_t runBlock(const ModulationBlock& b) {
  // Unsigned, as the block has at least one frame: a mask, not a signed remainder.
  const int32_t whole = static_cast<int32_t>(static_cast<uint32_t>(b.frames) / V::lanes * V::lanes);
  const uint64_t count = runLanes<V, accumulate, stereo, precomputed>(b, 0, whole, b.phase);
  return whole == b.frames ? count : runRemainder<accumulate, stereo, precomputed>(b, whole, count);
}

template <class V, bool accumulate>
MODULATION_TARGET inline uint64_t runEntry(const ModulationBlock& b) {
  if (b.gains && V::readsGains(*b.lanes))
    return b.rightLead ? runBlock<V, accumulate, true, true>(b) : runBlock<V, accumulate, false, true>(b);
  return b.rightLead ? runBlock<V, accumulate, true, false>(b) : runBlock<V, accumulate, false, false>(b);
}

template <class V>
MODULATION_TARGET uint64_t overwriteLanes(const ModulationBlock& b) {
  return runEntry<V, false>(b);
}

template <class V>
MODULATION_TARGET uint64_t accumulateLanes(const ModulationBlock& b) {
  return runEntry<V, true>(b);
}

// Gains [first, end) of a table, `V::lanes` at a time and the rest one at
// a time, by the loop's own factors.
template <class V>
MODULATION_TARGET void formGains(const float* table, double dryGain, double wetGain, double* gains, int32_t first,
                                 int32_t end) {
  const typename V::Doubles dry = V::doubles(dryGain), wet = V::doubles(wetGain);
  int32_t i = first;
  for (; end - i >= V::lanes; i += V::lanes) {
    const Factors<V> f = factors<V>(V::load(table + i), dry, wet);
#pragma GCC unroll 2
    for (int h = 0; h < V::halves; ++h) V::store(gains + i + h * (V::lanes / V::halves), f.half[h]);
  }
  for (; i < end; ++i) gains[i] = factors<OneLane>(table[i], dryGain, wetGain).half[0];
}

// A path's kernels, made from its vector operations.
template <class V>
constexpr ModulationKernels kernelsOf() {
  return {overwriteLanes<V>, accumulateLanes<V>, formGains<V>};
}

}  // namespace
}  // namespace modulation
