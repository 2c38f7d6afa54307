// Eight frames at a time: the phases in eight lanes, the table read by a
// gather, the gains four frames at a time in double precision. Only these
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

AVX2_FUNCTION Phases split(const uint64_t (&counts)[8]) {
  alignas(32) int32_t whole[8], fraction[8];
  for (int j = 0; j < 8; ++j) {
    whole[j] = static_cast<int32_t>(counts[j] >> 32);
    fraction[j] = static_cast<int32_t>(static_cast<uint32_t>(counts[j]) ^ fractionBias);
  }
  return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(whole)),
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fraction))};
}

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

AVX2_FUNCTION inline __m256i ahead(__m256i index, __m256i lead) {
  const __m256i moved = _mm256_add_epi32(index, lead);
  const __m256i over = _mm256_cmpgt_epi32(moved, _mm256_set1_epi32(waveTableCycle - 1));
  return _mm256_sub_epi32(moved, _mm256_and_si256(over, _mm256_set1_epi32(waveTableCycle)));
}

AVX2_FUNCTION inline __m256 lookup(const float* table, __m256i index) {
  return _mm256_i32gather_ps(table, index, 4);
}

AVX2_FUNCTION inline __m128 results(__m128 input, __m128 gains, __m256d dry, __m256d wet) {
  const __m256d factor = _mm256_add_pd(dry, _mm256_mul_pd(wet, _mm256_cvtps_pd(gains)));
  return _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_cvtps_pd(input), factor));
}

AVX2_FUNCTION inline __m256 results(__m256 input, __m256 gains, __m256d dry, __m256d wet) {
  const __m128 low = results(_mm256_castps256_ps128(input), _mm256_castps256_ps128(gains), dry, wet);
  const __m128 high = results(_mm256_extractf128_ps(input, 1), _mm256_extractf128_ps(gains, 1), dry, wet);
  return _mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1);
}

template <bool accumulate>
AVX2_FUNCTION inline void put(float* output, __m256 values) {
  if (accumulate) values = _mm256_add_ps(_mm256_loadu_ps(output), values);
  _mm256_storeu_ps(output, values);
}

template <bool accumulate, bool stereo>
AVX2_FUNCTION uint64_t run(const ModulationBlock& b) {
  uint64_t counts[8];
  firstPhases(b, counts);
  const uint64_t step = vectorStep<8>(b.increment);
  const __m256i stepWhole = _mm256_set1_epi32(static_cast<int32_t>(step >> 32));
  const __m256i stepFraction = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(step)));
  const __m256i lead = _mm256_set1_epi32(b.rightLead);
  const __m256d dry = _mm256_set1_pd(b.dryGain), wet = _mm256_set1_pd(b.wetGain);
  const float o = b.offset;
  const __m256 offsets = _mm256_setr_ps(o, -o, o, -o, o, -o, o, -o);
  const float* inL = b.inputs[0];
  const float* inR = b.inputs[1];
  float* outL = b.outputs[0];
  float* outR = b.outputs[1];

  Phases p = split(counts);
  int32_t k = 0;
  for (; k + 8 <= b.frames; k += 8) {
    const __m256 gainL = lookup(b.table, p.whole);
    const __m256 gainR = stereo ? lookup(b.table, ahead(p.whole, lead)) : gainL;
    const __m256 l = _mm256_add_ps(_mm256_loadu_ps(inL + k), offsets);
    const __m256 r = _mm256_add_ps(_mm256_loadu_ps(inR + k), offsets);
    const __m256 resultL = results(l, gainL, dry, wet);
    const __m256 resultR = results(r, gainR, dry, wet);
    put<accumulate>(outL + k, resultL);
    put<accumulate>(outR + k, resultR);
    p = advance(p, stepWhole, stepFraction);
  }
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
