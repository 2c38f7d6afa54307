// Sixteen frames at a time with AVX-512 Foundation: the phases in sixteen
// lanes with the carry and the wrap as masks, the table read by permutes up
// to 50 Hz at 44.1 kHz and a gather otherwise, the gains eight frames at a
// time in double precision.
#include <immintrin.h>

// GCC 12 warns inside its own AVX-512 headers, whose conversions start from
// a deliberately undefined register.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define MODULATION_TARGET __attribute__((target("avx512f")))
#include "effect/modulation_loop.h"

namespace {
using namespace modulation;

struct Avx512 {
  static constexpr int lanes = 16;
  using Integers = __m512i;
  using Floats = __m512;
  using Doubles = __m512d;

  struct Phases {
    __m512i whole;
    __m512i fraction;  // unsigned compares need no bias here
  };

  // dry + wet * gain of sixteen frames, in double precision.
  struct Factors {
    __m512d low, high;
  };

  MODULATION_TARGET static __m512i integers(int32_t v) { return _mm512_set1_epi32(v); }
  MODULATION_TARGET static __m512d doubles(double v) { return _mm512_set1_pd(v); }
  MODULATION_TARGET static __m512 alternating(float o) {
    return _mm512_setr_ps(o, -o, o, -o, o, -o, o, -o, o, -o, o, -o, o, -o, o, -o);
  }
  MODULATION_TARGET static __m512 load(const float* p) { return _mm512_loadu_ps(p); }
  MODULATION_TARGET static void store(float* p, __m512 v) { _mm512_storeu_ps(p, v); }
  MODULATION_TARGET static __m512 add(__m512 a, __m512 b) { return _mm512_add_ps(a, b); }

  MODULATION_TARGET static Phases advance(const Phases& p, __m512i stepWhole, __m512i stepFraction) {
    const __m512i fraction = _mm512_add_epi32(p.fraction, stepFraction);
    const __mmask16 carry = _mm512_cmplt_epu32_mask(fraction, p.fraction);
    __m512i whole = _mm512_add_epi32(p.whole, stepWhole);
    whole = _mm512_mask_add_epi32(whole, carry, whole, _mm512_set1_epi32(1));
    const __mmask16 over = _mm512_cmpgt_epi32_mask(whole, _mm512_set1_epi32(waveTableCycle - 1));
    whole = _mm512_mask_sub_epi32(whole, over, whole, _mm512_set1_epi32(waveTableCycle));
    return {whole, fraction};
  }

  MODULATION_TARGET static Phases firstLanes(uint64_t first, const LaneOffsets& lanes) {
    const Phases start = {_mm512_set1_epi32(wholeSteps(first)), _mm512_set1_epi32(fraction(first))};
    return advance(start, _mm512_loadu_si512(lanes.whole), _mm512_loadu_si512(lanes.fraction));
  }

  MODULATION_TARGET static uint64_t firstLane(const Phases& p) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(_mm512_cvtsi512_si32(p.whole))) << 32) |
           static_cast<uint32_t>(_mm512_cvtsi512_si32(p.fraction));
  }

  MODULATION_TARGET static void join(const Phases& p, uint64_t (&counts)[lanes]) {
    alignas(64) uint32_t whole[16], fraction[16];
    _mm512_storeu_si512(whole, p.whole);
    _mm512_storeu_si512(fraction, p.fraction);
    for (int j = 0; j < 16; ++j) counts[j] = (static_cast<uint64_t>(whole[j]) << 32) | fraction[j];
  }

  MODULATION_TARGET static __m512i ahead(__m512i index, __m512i lead) {
    const __m512i moved = _mm512_add_epi32(index, lead);
    const __mmask16 over = _mm512_cmpgt_epi32_mask(moved, _mm512_set1_epi32(waveTableCycle - 1));
    return _mm512_mask_sub_epi32(moved, over, moved, _mm512_set1_epi32(waveTableCycle));
  }

  // Sixteen frames read within a few neighbouring table entries unless the
  // rate is high or the cycle ends among them: within sixteen at the slow
  // rates a tremolo mostly runs, within sixty-four up to 50 Hz at 44.1 kHz.
  // Loading those entries and permuting them reads all sixteen; otherwise a
  // gather does. The loads stay inside the table and its guard entries.
  MODULATION_TARGET static __m512 lookup(const float* table, __m512i index) {
    const int32_t first = _mm512_cvtsi512_si32(index);
    const __m512i offset = _mm512_sub_epi32(index, _mm512_set1_epi32(first));
    const float* window = table + first;
    if (first <= waveTableLength - 16 && !_mm512_test_epi32_mask(offset, _mm512_set1_epi32(~15)))
      return _mm512_permutexvar_ps(offset, _mm512_loadu_ps(window));
    if (first <= waveTableLength - 64 && !_mm512_test_epi32_mask(offset, _mm512_set1_epi32(~63))) {
      const __m512 near = _mm512_permutex2var_ps(_mm512_loadu_ps(window), offset, _mm512_loadu_ps(window + 16));
      const __m512 far = _mm512_permutex2var_ps(_mm512_loadu_ps(window + 32), offset, _mm512_loadu_ps(window + 48));
      return _mm512_mask_blend_ps(_mm512_test_epi32_mask(offset, _mm512_set1_epi32(32)), near, far);
    }
    return _mm512_i32gather_ps(index, table, 4);
  }

  MODULATION_TARGET static __m256 lowHalf(__m512 v) { return _mm512_castps512_ps256(v); }
  MODULATION_TARGET static __m256 highHalf(__m512 v) {
    return _mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(v), 1));
  }

  MODULATION_TARGET static Factors factors(__m512 gains, __m512d dry, __m512d wet) {
    const __m512d low = _mm512_cvtps_pd(lowHalf(gains)), high = _mm512_cvtps_pd(highHalf(gains));
    return {_mm512_add_pd(dry, _mm512_mul_pd(wet, low)), _mm512_add_pd(dry, _mm512_mul_pd(wet, high))};
  }

  MODULATION_TARGET static __m512 results(__m512 input, const Factors& f) {
    const __m256 low = _mm512_cvtpd_ps(_mm512_mul_pd(_mm512_cvtps_pd(lowHalf(input)), f.low));
    const __m256 high = _mm512_cvtpd_ps(_mm512_mul_pd(_mm512_cvtps_pd(highHalf(input)), f.high));
    return _mm512_castpd_ps(
        _mm512_insertf64x4(_mm512_castpd256_pd512(_mm256_castps_pd(low)), _mm256_castps_pd(high), 1));
  }
};
}  // namespace

const ModulationKernels avx512ModulationKernels = {overwriteLanes<Avx512>, accumulateLanes<Avx512>};
