// The path every x86 processor the plug-in runs on has: four frames at a
// time, the gains two frames at a time in double precision.
#include "effect/modulation_frames.h"

#include <emmintrin.h>

namespace {
using namespace modulation;

// The counts of four frames in two halves: the whole steps, which are the
// table indices, and the fraction with its top bit flipped, so that a signed
// compare orders fractions as unsigned and shows a carry.
struct Phases {
  __m128i whole;
  __m128i fraction;
};

constexpr uint32_t fractionBias = 0x80000000u;

void join(const Phases& p, uint64_t (&counts)[4]) {
  alignas(16) int32_t whole[4], fraction[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(whole), p.whole);
  _mm_store_si128(reinterpret_cast<__m128i*>(fraction), p.fraction);
  for (int j = 0; j < 4; ++j)
    counts[j] = (static_cast<uint64_t>(static_cast<uint32_t>(whole[j])) << 32) |
                (static_cast<uint32_t>(fraction[j]) ^ fractionBias);
}

// Every lane moved on by a step below one cycle, with the single wrap.
inline Phases advance(const Phases& p, __m128i stepWhole, __m128i stepFraction) {
  const __m128i fraction = _mm_add_epi32(p.fraction, stepFraction);
  const __m128i carry = _mm_cmpgt_epi32(p.fraction, fraction);  // -1 where it carried
  __m128i whole = _mm_sub_epi32(_mm_add_epi32(p.whole, stepWhole), carry);
  const __m128i over = _mm_cmpgt_epi32(whole, _mm_set1_epi32(waveTableCycle - 1));
  whole = _mm_sub_epi32(whole, _mm_and_si128(over, _mm_set1_epi32(waveTableCycle)));
  return {whole, fraction};
}

// The counts of frames 0..3: the first frame's, moved on by each lane's offset.
inline Phases firstLanes(uint64_t first, const LaneOffsets& lanes) {
  const Phases start = {_mm_set1_epi32(wholeSteps(first)),
                        _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(fraction(first)) ^ fractionBias))};
  return advance(start, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes.whole)), _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes.fraction)));
}

inline uint64_t firstLane(const Phases& p) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(_mm_cvtsi128_si32(p.whole))) << 32) |
         (static_cast<uint32_t>(_mm_cvtsi128_si32(p.fraction)) ^ fractionBias);
}

inline __m128i ahead(__m128i index, __m128i lead) {
  const __m128i moved = _mm_add_epi32(index, lead);
  const __m128i over = _mm_cmpgt_epi32(moved, _mm_set1_epi32(waveTableCycle - 1));
  return _mm_sub_epi32(moved, _mm_and_si128(over, _mm_set1_epi32(waveTableCycle)));
}

inline __m128 lookup(const float* table, __m128i index) {
#if defined(__x86_64__)
  // Two indices to a general register at a time, split there.
  const uint64_t low = static_cast<uint64_t>(_mm_cvtsi128_si64(index));
  const uint64_t high = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(index, index)));
  return _mm_setr_ps(table[static_cast<uint32_t>(low)], table[low >> 32], table[static_cast<uint32_t>(high)],
                     table[high >> 32]);
#else
  alignas(16) uint32_t i[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(i), index);
  return _mm_setr_ps(table[i[0]], table[i[1]], table[i[2]], table[i[3]]);
#endif
}

// dry + wet * gain of four frames, in double precision.
struct Factors {
  __m128d low, high;
};

inline Factors factors(__m128 gains, __m128d dry, __m128d wet) {
  const __m128d low = _mm_cvtps_pd(gains), high = _mm_cvtps_pd(_mm_movehl_ps(gains, gains));
  return {_mm_add_pd(dry, _mm_mul_pd(wet, low)), _mm_add_pd(dry, _mm_mul_pd(wet, high))};
}

inline __m128 results(__m128 input, const Factors& f) {
  const __m128d inLow = _mm_cvtps_pd(input), inHigh = _mm_cvtps_pd(_mm_movehl_ps(input, input));
  return _mm_movelh_ps(_mm_cvtpd_ps(_mm_mul_pd(inLow, f.low)), _mm_cvtpd_ps(_mm_mul_pd(inHigh, f.high)));
}

template <bool accumulate>
inline void put(float* output, __m128 values) {
  if (accumulate) values = _mm_add_ps(_mm_loadu_ps(output), values);
  _mm_storeu_ps(output, values);
}

template <bool accumulate, bool stereo>
uint64_t run(const ModulationBlock& b) {
  const __m128i stepWhole = _mm_set1_epi32(b.lanes->whole[4]);
  const __m128i stepFraction = _mm_set1_epi32(b.lanes->fraction[4]);
  const __m128i lead = _mm_set1_epi32(b.rightLead);
  const __m128d dry = _mm_set1_pd(b.dryGain), wet = _mm_set1_pd(b.wetGain);
  // Four frames start on an even frame, so their offsets alternate alike.
  const __m128 offsets = _mm_setr_ps(b.offset, -b.offset, b.offset, -b.offset);
  const float* inL = b.inputs[0];
  const float* inR = b.inputs[1];
  float* outL = b.outputs[0];
  float* outR = b.outputs[1];

  Phases p = firstLanes(b.phase, *b.lanes);
  int32_t k = 0;
  for (; k + 4 <= b.frames; k += 4) {
    const Factors factorL = factors(lookup(b.table, p.whole), dry, wet);
    const Factors factorR = stereo ? factors(lookup(b.table, ahead(p.whole, lead)), dry, wet) : factorL;
    // Both channels are read before either is written, as one frame at a
    // time would.
    const __m128 l = _mm_add_ps(_mm_loadu_ps(inL + k), offsets);
    const __m128 r = _mm_add_ps(_mm_loadu_ps(inR + k), offsets);
    const __m128 resultL = results(l, factorL);
    const __m128 resultR = results(r, factorR);
    put<accumulate>(outL + k, resultL);
    put<accumulate>(outR + k, resultR);
    p = advance(p, stepWhole, stepFraction);
  }
  if (k == b.frames) return firstLane(p);
  uint64_t counts[4];
  join(p, counts);
  return remainingFrames<accumulate, stereo>(b, k, counts, b.offset);
}

uint64_t overwrite(const ModulationBlock& b) {
  return b.rightLead ? run<false, true>(b) : run<false, false>(b);
}
uint64_t accumulate(const ModulationBlock& b) {
  return b.rightLead ? run<true, true>(b) : run<true, false>(b);
}
}  // namespace

const ModulationKernels sse2ModulationKernels = {overwrite, accumulate};
