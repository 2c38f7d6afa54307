// Sixteen frames at a time with AVX-512 Foundation: the phases in sixteen
// lanes with the carry and the wrap as masks, the table read by permutes up
// to 50 Hz at 44.1 kHz and a gather otherwise, the gains eight frames at a
// time in double precision.
//
// These are the path's vector operations, of which its kernels
// (modulation_avx512.cpp) and the benchmarks' floor of the path are made.
// They set the loop's MODULATION_TARGET, so a file includes one path's.
#pragma once

#include "effect/modulation_kernel.h"
#include "effect/processor_family.h"
#include "effect/wave_tables.h"

#include <cstdint>

// x86 alone has these instructions.
#if TREMBIX_X86
#include <immintrin.h>

// GCC 12 warns inside its own AVX-512 headers, whose conversions start from
// a deliberately undefined register.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define MODULATION_TARGET __attribute__((target("avx512f")))

namespace modulation {
namespace {

struct Avx512 {
  static constexpr int lanes = 16;
  static constexpr int halves = 2;
  static constexpr uint32_t fractionBias = 0;  // unsigned compares need none
  using Integers = __m512i;
  using Floats = __m512;
  using Doubles = __m512d;

  MODULATION_TARGET static __m512i integers(int32_t v) { return _mm512_set1_epi32(v); }
  MODULATION_TARGET static __m512i loadIntegers(const int32_t* p) { return _mm512_loadu_si512(p); }
  // Through the low 128 bits: GCC 10 (Debian 11's) lacks the direct move.
  MODULATION_TARGET static int32_t firstInteger(__m512i v) { return _mm_cvtsi128_si32(_mm512_castsi512_si128(v)); }
  MODULATION_TARGET static __m512i add(__m512i a, __m512i b) { return _mm512_add_epi32(a, b); }
  MODULATION_TARGET static __mmask16 greater(__m512i a, __m512i b) { return _mm512_cmpgt_epi32_mask(a, b); }
  MODULATION_TARGET static __mmask16 carried(__m512i before, __m512i after) {
    return _mm512_cmplt_epu32_mask(after, before);
  }
  MODULATION_TARGET static __m512i plusOneWhere(__mmask16 m, __m512i v) {
    return _mm512_mask_add_epi32(v, m, v, _mm512_set1_epi32(1));
  }
  MODULATION_TARGET static __m512i minusWhere(__mmask16 m, __m512i v, __m512i amount) {
    return _mm512_mask_sub_epi32(v, m, v, amount);
  }

  MODULATION_TARGET static __m512 alternating(float o) {
    return _mm512_setr_ps(o, -o, o, -o, o, -o, o, -o, o, -o, o, -o, o, -o, o, -o);
  }
  MODULATION_TARGET static __m512 load(const float* p) { return _mm512_loadu_ps(p); }
  MODULATION_TARGET static void store(float* p, __m512 v) { _mm512_storeu_ps(p, v); }
  MODULATION_TARGET static void store(double* p, __m512d v) { _mm512_storeu_pd(p, v); }
  MODULATION_TARGET static __m512 add(__m512 a, __m512 b) { return _mm512_add_ps(a, b); }

  // Sixteen frames read within a few neighbouring table entries unless the
  // rate is high or the cycle ends among them: within sixteen at the slow
  // rates a tremolo mostly runs, within sixty-four up to 50 Hz at 44.1 kHz.
  // Loading those entries and permuting them reads all sixteen; otherwise a
  // gather does. The loads stay inside the table and its guard entries.
  MODULATION_TARGET static __m512 lookup(const float* table, __m512i index) {
    const int32_t first = firstInteger(index);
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

  // Below a table step a frame (12.25 Hz at 44.1 kHz), sixteen frames lie
  // within sixteen neighbouring entries: two vectors of the precomputed
  // gains hold them, and one two-register permute reads each half; the
  // vectors that cross the cycle's end gather them. At faster rates
  // forming the gains from the table values measured faster than gathering
  // the precomputed ones or reading them entry by entry.
  static bool readsGains(const LaneOffsets& lanes) { return lanes.whole[1] == 0; }
  MODULATION_TARGET static void lookup(const double* gains, __m512i index, __m512d (&h)[2]) {
    const int32_t first = firstInteger(index);
    const __m512i offset = _mm512_sub_epi32(index, _mm512_set1_epi32(first));
    if (first <= waveTableLength - 16 && !_mm512_test_epi32_mask(offset, _mm512_set1_epi32(~15))) {
      const __m512d low = _mm512_loadu_pd(gains + first), high = _mm512_loadu_pd(gains + first + 8);
      h[0] = _mm512_permutex2var_pd(low, _mm512_cvtepu32_epi64(_mm512_castsi512_si256(offset)), high);
      h[1] = _mm512_permutex2var_pd(low, _mm512_cvtepu32_epi64(_mm512_extracti64x4_epi64(offset, 1)), high);
      return;
    }
    h[0] = _mm512_i32gather_pd(_mm512_castsi512_si256(index), gains, 8);
    h[1] = _mm512_i32gather_pd(_mm512_extracti64x4_epi64(index, 1), gains, 8);
  }

  MODULATION_TARGET static __m512d doubles(double v) { return _mm512_set1_pd(v); }
  MODULATION_TARGET static __m512d add(__m512d a, __m512d b) { return _mm512_add_pd(a, b); }
  MODULATION_TARGET static __m512d mul(__m512d a, __m512d b) { return _mm512_mul_pd(a, b); }
  MODULATION_TARGET static __m512d widened(__m512 v, int half) {
    return _mm512_cvtps_pd(half ? _mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(v), 1))
                                : _mm512_castps512_ps256(v));
  }
  MODULATION_TARGET static __m512 narrowed(const __m512d (&h)[2]) {
    const __m256 low = _mm512_cvtpd_ps(h[0]), high = _mm512_cvtpd_ps(h[1]);
    return _mm512_castpd_ps(
        _mm512_insertf64x4(_mm512_castpd256_pd512(_mm256_castps_pd(low)), _mm256_castps_pd(high), 1));
  }
};

}  // namespace
}  // namespace modulation
#endif
