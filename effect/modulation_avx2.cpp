// Eight frames at a time: the phases in eight lanes, the table read entry
// by entry (on the processors measured, faster than a gather), the gains
// four frames at a time in double precision. Only these
// functions use AVX2; the processor is asked before they are chosen.
#include "effect/modulation_frames.h"

#include <immintrin.h>

#define AVX2_FUNCTION __attribute__((target("avx2")))

namespace {
using namespace modulation;

constexpr uint32_t fractionBias = 0x80000000u;

// As in the SSE2 path: whole steps, and the fraction with its top bit
// flipped so that a signed compare shows a carry.
struct Phases {
  __m256i whole;
  __m256i fraction;
};

AVX2_FUNCTION void join(const Phases& p, uint64_t (&counts)[8]) {
  alignas(32) int32_t whole[8], fraction[8];
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(whole), p.whole);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(fraction), p.fraction);
  for (int j = 0; j < 8; ++j)
    counts[j] = (static_cast<uint64_t>(static_cast<uint32_t>(whole[j])) << 32) |
                (static_cast<uint32_t>(fraction[j]) ^ fractionBias);
}

AVX2_FUNCTION inline Phases advance(const Phases& p, __m256i stepWhole, __m256i stepFraction) {
  const __m256i fraction = _mm256_add_epi32(p.fraction, stepFraction);
  const __m256i carry = _mm256_cmpgt_epi32(p.fraction, fraction);
  __m256i whole = _mm256_sub_epi32(_mm256_add_epi32(p.whole, stepWhole), carry);
  const __m256i over = _mm256_cmpgt_epi32(whole, _mm256_set1_epi32(waveTableCycle - 1));
  whole = _mm256_sub_epi32(whole, _mm256_and_si256(over, _mm256_set1_epi32(waveTableCycle)));
  return {whole, fraction};
}

AVX2_FUNCTION inline __attribute__((always_inline)) Phases firstLanes(uint64_t first, const uint64_t (&multiples)[4]) {
  Phases p = {_mm256_set1_epi32(wholeSteps(first)),
              _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(fraction(first)) ^ fractionBias))};
  const __m256i has[3] = {_mm256_setr_epi32(0, -1, 0, -1, 0, -1, 0, -1),
                          _mm256_setr_epi32(0, 0, -1, -1, 0, 0, -1, -1),
                          _mm256_setr_epi32(0, 0, 0, 0, -1, -1, -1, -1)};
  for (int bit = 0; bit < 3; ++bit)
    p = advance(p, _mm256_and_si256(has[bit], _mm256_set1_epi32(wholeSteps(multiples[bit]))),
                _mm256_and_si256(has[bit], _mm256_set1_epi32(fraction(multiples[bit]))));
  return p;
}

AVX2_FUNCTION inline uint64_t firstLane(const Phases& p) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(_mm256_cvtsi256_si32(p.whole))) << 32) |
         (static_cast<uint32_t>(_mm256_cvtsi256_si32(p.fraction)) ^ fractionBias);
}

AVX2_FUNCTION inline __m256i ahead(__m256i index, __m256i lead) {
  const __m256i moved = _mm256_add_epi32(index, lead);
  const __m256i over = _mm256_cmpgt_epi32(moved, _mm256_set1_epi32(waveTableCycle - 1));
  return _mm256_sub_epi32(moved, _mm256_and_si256(over, _mm256_set1_epi32(waveTableCycle)));
}

AVX2_FUNCTION inline __m256 lookup(const float* table, __m256i index) {
  alignas(32) int32_t i[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(i), index);
  return _mm256_setr_ps(table[i[0]], table[i[1]], table[i[2]], table[i[3]], table[i[4]], table[i[5]],
                        table[i[6]], table[i[7]]);
}

// dry + wet * gain of eight frames, in double precision.
struct Factors {
  __m256d low, high;
};

AVX2_FUNCTION inline Factors factors(__m256 gains, __m256d dry, __m256d wet) {
  const __m256d low = _mm256_cvtps_pd(_mm256_castps256_ps128(gains));
  const __m256d high = _mm256_cvtps_pd(_mm256_extractf128_ps(gains, 1));
  return {_mm256_add_pd(dry, _mm256_mul_pd(wet, low)), _mm256_add_pd(dry, _mm256_mul_pd(wet, high))};
}

AVX2_FUNCTION inline __m256 results(__m256 input, const Factors& f) {
  const __m128 low = _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(input)), f.low));
  const __m128 high = _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(input, 1)), f.high));
  return _mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1);
}

template <bool accumulate>
AVX2_FUNCTION inline void put(float* output, __m256 values) {
  if (accumulate) values = _mm256_add_ps(_mm256_loadu_ps(output), values);
  _mm256_storeu_ps(output, values);
}

template <bool accumulate, bool stereo>
AVX2_FUNCTION uint64_t run(const ModulationBlock& b) {
  uint64_t multiples[4];
  doubledIncrements(b.increment, multiples);
  const __m256i stepWhole = _mm256_set1_epi32(wholeSteps(multiples[3]));
  const __m256i stepFraction = _mm256_set1_epi32(fraction(multiples[3]));
  const __m256i lead = _mm256_set1_epi32(b.rightLead);
  const __m256d dry = _mm256_set1_pd(b.dryGain), wet = _mm256_set1_pd(b.wetGain);
  const float o = b.offset;
  const __m256 offsets = _mm256_setr_ps(o, -o, o, -o, o, -o, o, -o);
  const float* inL = b.inputs[0];
  const float* inR = b.inputs[1];
  float* outL = b.outputs[0];
  float* outR = b.outputs[1];

  Phases p = firstLanes(b.phase, multiples);
  int32_t k = 0;
  for (; k + 8 <= b.frames; k += 8) {
    const Factors factorL = factors(lookup(b.table, p.whole), dry, wet);
    const Factors factorR = stereo ? factors(lookup(b.table, ahead(p.whole, lead)), dry, wet) : factorL;
    const __m256 l = _mm256_add_ps(_mm256_loadu_ps(inL + k), offsets);
    const __m256 r = _mm256_add_ps(_mm256_loadu_ps(inR + k), offsets);
    const __m256 resultL = results(l, factorL);
    const __m256 resultR = results(r, factorR);
    put<accumulate>(outL + k, resultL);
    put<accumulate>(outR + k, resultR);
    p = advance(p, stepWhole, stepFraction);
  }
  if (k == b.frames) return firstLane(p);
  uint64_t counts[8];
  join(p, counts);
  return remainingFrames<accumulate, stereo>(b, k, counts, o);
}

AVX2_FUNCTION uint64_t overwrite(const ModulationBlock& b) {
  return b.rightLead ? run<false, true>(b) : run<false, false>(b);
}
AVX2_FUNCTION uint64_t accumulate(const ModulationBlock& b) {
  return b.rightLead ? run<true, true>(b) : run<true, false>(b);
}
}  // namespace

const ModulationKernels avx2ModulationKernels = {overwrite, accumulate};
