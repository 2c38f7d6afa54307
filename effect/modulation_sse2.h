// The path every x86 processor the plug-in runs on has: four frames at a
// time, the gains two frames at a time in double precision.
//
// These are the path's vector operations, of which its kernels
// (modulation_sse2.cpp) and the benchmarks' floor of the path are made.
// They set the loop's MODULATION_TARGET, so a file includes one path's.
#pragma once

#include "effect/modulation_kernel.h"
#include "effect/processor_family.h"

#include <cstdint>

// x86 alone has these instructions.
#if TREMBIX_X86
#include <emmintrin.h>

#define MODULATION_TARGET

namespace modulation {
namespace {

struct Sse2 {
  static constexpr int lanes = 4;
  static constexpr int halves = 2;
  // With only signed 32-bit compares, the fractions are kept with their top
  // bit flipped, so that a signed compare orders them as unsigned and shows
  // a carry.
  static constexpr uint32_t fractionBias = 0x80000000u;
  using Integers = __m128i;
  using Floats = __m128;
  using Doubles = __m128d;

  static __m128i integers(int32_t v) { return _mm_set1_epi32(v); }
  static __m128i loadIntegers(const int32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static int32_t firstInteger(__m128i v) { return _mm_cvtsi128_si32(v); }
  static __m128i add(__m128i a, __m128i b) { return _mm_add_epi32(a, b); }
  // A compare answers -1 in every lane where true.
  static __m128i greater(__m128i a, __m128i b) { return _mm_cmpgt_epi32(a, b); }
  static __m128i carried(__m128i before, __m128i after) { return _mm_cmpgt_epi32(before, after); }
  static __m128i plusOneWhere(__m128i m, __m128i v) { return _mm_sub_epi32(v, m); }
  static __m128i minusWhere(__m128i m, __m128i v, __m128i amount) {
    return _mm_sub_epi32(v, _mm_and_si128(m, amount));
  }

  static __m128 alternating(float o) { return _mm_setr_ps(o, -o, o, -o); }
  static __m128 load(const float* p) { return _mm_loadu_ps(p); }
  static void store(float* p, __m128 v) { _mm_storeu_ps(p, v); }
  static void store(double* p, __m128d v) { _mm_storeu_pd(p, v); }
  static __m128 add(__m128 a, __m128 b) { return _mm_add_ps(a, b); }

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

  static constexpr bool readsGains(const LaneOffsets&) { return true; }
  static void lookup(const double* gains, __m128i index, __m128d (&h)[2]) {
#if defined(__x86_64__)
    const uint64_t low = static_cast<uint64_t>(_mm_cvtsi128_si64(index));
    const uint64_t high = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(index, index)));
    h[0] = _mm_setr_pd(gains[static_cast<uint32_t>(low)], gains[low >> 32]);
    h[1] = _mm_setr_pd(gains[static_cast<uint32_t>(high)], gains[high >> 32]);
#else
    alignas(16) uint32_t i[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(i), index);
    h[0] = _mm_setr_pd(gains[i[0]], gains[i[1]]);
    h[1] = _mm_setr_pd(gains[i[2]], gains[i[3]]);
#endif
  }

  static __m128d doubles(double v) { return _mm_set1_pd(v); }
  static __m128d add(__m128d a, __m128d b) { return _mm_add_pd(a, b); }
  static __m128d mul(__m128d a, __m128d b) { return _mm_mul_pd(a, b); }
  static __m128d widened(__m128 v, int half) { return _mm_cvtps_pd(half ? _mm_movehl_ps(v, v) : v); }
  static __m128 narrowed(const __m128d (&h)[2]) { return _mm_movelh_ps(_mm_cvtpd_ps(h[0]), _mm_cvtpd_ps(h[1])); }
};

}  // namespace
}  // namespace modulation
#endif
