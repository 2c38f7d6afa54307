// The path every x86 processor the plug-in runs on has: four frames at a
// time, the gains two frames at a time in double precision.
#include <emmintrin.h>

#define MODULATION_TARGET
#include "effect/modulation_loop.h"

namespace {
using namespace modulation;

struct Sse2 {
  static constexpr int lanes = 4;
  using Integers = __m128i;
  using Floats = __m128;
  using Doubles = __m128d;

  // The counts of four frames in two halves: the whole steps, which are the
  // table indices, and the fraction with its top bit flipped, so that a
  // signed compare orders fractions as unsigned and shows a carry.
  struct Phases {
    __m128i whole;
    __m128i fraction;
  };

  // dry + wet * gain of four frames, in double precision.
  struct Factors {
    __m128d low, high;
  };

  static __m128i integers(int32_t v) { return _mm_set1_epi32(v); }
  static __m128d doubles(double v) { return _mm_set1_pd(v); }
  static __m128 alternating(float o) { return _mm_setr_ps(o, -o, o, -o); }
  static __m128 load(const float* p) { return _mm_loadu_ps(p); }
  static void store(float* p, __m128 v) { _mm_storeu_ps(p, v); }
  static __m128 add(__m128 a, __m128 b) { return _mm_add_ps(a, b); }

  // Every lane moved on by a step below one cycle, with the single wrap.
  static Phases advance(const Phases& p, __m128i stepWhole, __m128i stepFraction) {
    const __m128i fraction = _mm_add_epi32(p.fraction, stepFraction);
    const __m128i carry = _mm_cmpgt_epi32(p.fraction, fraction);  // -1 where it carried
    __m128i whole = _mm_sub_epi32(_mm_add_epi32(p.whole, stepWhole), carry);
    const __m128i over = _mm_cmpgt_epi32(whole, _mm_set1_epi32(waveTableCycle - 1));
    whole = _mm_sub_epi32(whole, _mm_and_si128(over, _mm_set1_epi32(waveTableCycle)));
    return {whole, fraction};
  }

  // The first frame's count in every lane, moved on by each lane's offset.
  static Phases firstLanes(uint64_t first, const LaneOffsets& lanes) {
    const Phases start = {_mm_set1_epi32(wholeSteps(first)),
                          _mm_set1_epi32(biasedFraction(first))};
    return advance(start, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes.whole)),
                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes.fraction)));
  }

  static uint64_t firstLane(const Phases& p) {
    return countOfBiased(_mm_cvtsi128_si32(p.whole), _mm_cvtsi128_si32(p.fraction));
  }

  static void join(const Phases& p, uint64_t (&counts)[lanes]) {
    alignas(16) int32_t whole[4], fraction[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(whole), p.whole);
    _mm_store_si128(reinterpret_cast<__m128i*>(fraction), p.fraction);
    for (int j = 0; j < 4; ++j)
      counts[j] = countOfBiased(whole[j], fraction[j]);
  }

  static __m128i ahead(__m128i index, __m128i lead) {
    const __m128i moved = _mm_add_epi32(index, lead);
    const __m128i over = _mm_cmpgt_epi32(moved, _mm_set1_epi32(waveTableCycle - 1));
    return _mm_sub_epi32(moved, _mm_and_si128(over, _mm_set1_epi32(waveTableCycle)));
  }

  static __m128 lookup(const float* table, __m128i index) {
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

  static Factors factors(__m128 gains, __m128d dry, __m128d wet) {
    const __m128d low = _mm_cvtps_pd(gains), high = _mm_cvtps_pd(_mm_movehl_ps(gains, gains));
    return {_mm_add_pd(dry, _mm_mul_pd(wet, low)), _mm_add_pd(dry, _mm_mul_pd(wet, high))};
  }

  static __m128 results(__m128 input, const Factors& f) {
    const __m128d inLow = _mm_cvtps_pd(input), inHigh = _mm_cvtps_pd(_mm_movehl_ps(input, input));
    return _mm_movelh_ps(_mm_cvtpd_ps(_mm_mul_pd(inLow, f.low)), _mm_cvtpd_ps(_mm_mul_pd(inHigh, f.high)));
  }
};
}  // namespace

const ModulationKernels sse2ModulationKernels = {overwriteLanes<Sse2>, accumulateLanes<Sse2>};
