// Eight frames at a time: the phases in eight lanes, the table read by a
// permute at slow rates and entry by entry otherwise (on the processors
// measured, faster than a gather), the gains four frames at a time in double
// precision. Only these functions use AVX2; the processor is asked before
// they are chosen.
//
// These are the path's vector operations, of which its kernels
// (modulation_avx2.cpp) and the benchmarks' floor of the path are made.
// They set the loop's MODULATION_TARGET, so a file includes one path's.
#pragma once

#include "effect/modulation_kernel.h"
#include "effect/processor_family.h"

#include <cstdint>

// x86 alone has these instructions.
#if TREMBIX_X86
#include <immintrin.h>

#define MODULATION_TARGET __attribute__((target("avx2")))

namespace modulation {
namespace {

struct Avx2 {
  static constexpr int lanes = 8;
  static constexpr int halves = 2;
  static constexpr uint32_t fractionBias = 0x80000000u;  // signed compares only, as in SSE2
  using Integers = __m256i;
  using Floats = __m256;
  using Doubles = __m256d;

  MODULATION_TARGET static __m256i integers(int32_t v) { return _mm256_set1_epi32(v); }
  MODULATION_TARGET static __m256i loadIntegers(const int32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  // Through the low 128 bits: GCC 10 (Debian 11's) lacks the direct move.
  MODULATION_TARGET static int32_t firstInteger(__m256i v) { return _mm_cvtsi128_si32(_mm256_castsi256_si128(v)); }
  MODULATION_TARGET static __m256i add(__m256i a, __m256i b) { return _mm256_add_epi32(a, b); }
  MODULATION_TARGET static __m256i greater(__m256i a, __m256i b) { return _mm256_cmpgt_epi32(a, b); }
  MODULATION_TARGET static __m256i carried(__m256i before, __m256i after) { return _mm256_cmpgt_epi32(before, after); }
  MODULATION_TARGET static __m256i plusOneWhere(__m256i m, __m256i v) { return _mm256_sub_epi32(v, m); }
  MODULATION_TARGET static __m256i minusWhere(__m256i m, __m256i v, __m256i amount) {
    return _mm256_sub_epi32(v, _mm256_and_si256(m, amount));
  }

  MODULATION_TARGET static __m256 alternating(float o) { return _mm256_setr_ps(o, -o, o, -o, o, -o, o, -o); }
  MODULATION_TARGET static __m256 load(const float* p) { return _mm256_loadu_ps(p); }
  MODULATION_TARGET static void store(float* p, __m256 v) { _mm256_storeu_ps(p, v); }
  MODULATION_TARGET static void store(double* p, __m256d v) { _mm256_storeu_pd(p, v); }
  MODULATION_TARGET static __m256 add(__m256 a, __m256 b) { return _mm256_add_ps(a, b); }

  MODULATION_TARGET static __m256 lookupEach(const float* table, __m256i index) {
#if defined(__x86_64__)
    // Two indices to a general register at a time, split there.
    const __m128i low = _mm256_castsi256_si128(index), high = _mm256_extracti128_si256(index, 1);
    const uint64_t a = static_cast<uint64_t>(_mm_cvtsi128_si64(low));
    const uint64_t b = static_cast<uint64_t>(_mm_extract_epi64(low, 1));
    const uint64_t c = static_cast<uint64_t>(_mm_cvtsi128_si64(high));
    const uint64_t d = static_cast<uint64_t>(_mm_extract_epi64(high, 1));
    return _mm256_setr_ps(table[static_cast<uint32_t>(a)], table[a >> 32], table[static_cast<uint32_t>(b)],
                          table[b >> 32], table[static_cast<uint32_t>(c)], table[c >> 32],
                          table[static_cast<uint32_t>(d)], table[d >> 32]);
#else
    alignas(32) uint32_t i[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(i), index);
    return _mm256_setr_ps(table[i[0]], table[i[1]], table[i[2]], table[i[3]], table[i[4]], table[i[5]],
                          table[i[6]], table[i[7]]);
#endif
  }

  // At the slow rates a tremolo mostly runs, eight frames read within eight
  // neighbouring entries: one load of those entries and a permute read them
  // all. The eight guard entries behind the cycle keep that load inside the
  // table for any first index.
  MODULATION_TARGET static __m256 lookup(const float* table, __m256i index) {
    const __m256i first = _mm256_broadcastd_epi32(_mm256_castsi256_si128(index));
    const __m256i offset = _mm256_sub_epi32(index, first);
    if (!_mm256_testz_si256(offset, _mm256_set1_epi32(~7))) return lookupEach(table, index);
    const __m256 window = _mm256_loadu_ps(table + firstInteger(index));
    return _mm256_permutevar8x32_ps(window, offset);
  }

  // Precomputed gains are read entry by entry at every rate: measured
  // faster than forming them from a window of the table, and far faster
  // than gathering them.
  static constexpr bool readsGains(const LaneOffsets&) { return true; }
  MODULATION_TARGET static void lookup(const double* gains, __m256i index, __m256d (&h)[2]) {
#if defined(__x86_64__)
    const __m128i low = _mm256_castsi256_si128(index), high = _mm256_extracti128_si256(index, 1);
    const uint64_t a = static_cast<uint64_t>(_mm_cvtsi128_si64(low));
    const uint64_t b = static_cast<uint64_t>(_mm_extract_epi64(low, 1));
    const uint64_t c = static_cast<uint64_t>(_mm_cvtsi128_si64(high));
    const uint64_t d = static_cast<uint64_t>(_mm_extract_epi64(high, 1));
    h[0] = _mm256_setr_pd(gains[static_cast<uint32_t>(a)], gains[a >> 32], gains[static_cast<uint32_t>(b)],
                          gains[b >> 32]);
    h[1] = _mm256_setr_pd(gains[static_cast<uint32_t>(c)], gains[c >> 32], gains[static_cast<uint32_t>(d)],
                          gains[d >> 32]);
#else
    alignas(32) uint32_t i[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(i), index);
    h[0] = _mm256_setr_pd(gains[i[0]], gains[i[1]], gains[i[2]], gains[i[3]]);
    h[1] = _mm256_setr_pd(gains[i[4]], gains[i[5]], gains[i[6]], gains[i[7]]);
#endif
  }

  MODULATION_TARGET static __m256d doubles(double v) { return _mm256_set1_pd(v); }
  MODULATION_TARGET static __m256d add(__m256d a, __m256d b) { return _mm256_add_pd(a, b); }
  MODULATION_TARGET static __m256d mul(__m256d a, __m256d b) { return _mm256_mul_pd(a, b); }
  MODULATION_TARGET static __m256d widened(__m256 v, int half) {
    return _mm256_cvtps_pd(half ? _mm256_extractf128_ps(v, 1) : _mm256_castps256_ps128(v));
  }
  MODULATION_TARGET static __m256 narrowed(const __m256d (&h)[2]) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm256_cvtpd_ps(h[0])), _mm256_cvtpd_ps(h[1]), 1);
  }
};

}  // namespace
}  // namespace modulation
#endif
