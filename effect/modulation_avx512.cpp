// Sixteen frames at a time with AVX-512 Foundation: the phases in sixteen
// lanes with the carry and the wrap as masks, the table read by a gather,
// the gains eight frames at a time in double precision.
#include "effect/modulation_frames.h"

#include <immintrin.h>

// GCC 12 warns inside its own AVX-512 headers, whose conversions start from
// a deliberately undefined register.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define AVX512_FUNCTION __attribute__((target("avx512f")))

namespace {
using namespace modulation;

struct Phases {
  __m512i whole;
  __m512i fraction;  // unsigned compares need no bias here
};

AVX512_FUNCTION void join(const Phases& p, uint64_t (&counts)[16]) {
  alignas(64) uint32_t whole[16], fraction[16];
  _mm512_storeu_si512(whole, p.whole);
  _mm512_storeu_si512(fraction, p.fraction);
  for (int j = 0; j < 16; ++j) counts[j] = (static_cast<uint64_t>(whole[j]) << 32) | fraction[j];
}

AVX512_FUNCTION inline Phases advance(const Phases& p, __m512i stepWhole, __m512i stepFraction) {
  const __m512i fraction = _mm512_add_epi32(p.fraction, stepFraction);
  const __mmask16 carry = _mm512_cmplt_epu32_mask(fraction, p.fraction);
  __m512i whole = _mm512_add_epi32(p.whole, stepWhole);
  whole = _mm512_mask_add_epi32(whole, carry, whole, _mm512_set1_epi32(1));
  const __mmask16 over = _mm512_cmpgt_epi32_mask(whole, _mm512_set1_epi32(waveTableCycle - 1));
  whole = _mm512_mask_sub_epi32(whole, over, whole, _mm512_set1_epi32(waveTableCycle));
  return {whole, fraction};
}

AVX512_FUNCTION inline Phases firstLanes(uint64_t first, const LaneOffsets& lanes) {
  const Phases start = {_mm512_set1_epi32(wholeSteps(first)),
                        _mm512_set1_epi32(fraction(first))};
  return advance(start, _mm512_loadu_si512(lanes.whole), _mm512_loadu_si512(lanes.fraction));
}

AVX512_FUNCTION inline uint64_t firstLane(const Phases& p) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(_mm512_cvtsi512_si32(p.whole))) << 32) |
         static_cast<uint32_t>(_mm512_cvtsi512_si32(p.fraction));
}

AVX512_FUNCTION inline __m512i ahead(__m512i index, __m512i lead) {
  const __m512i moved = _mm512_add_epi32(index, lead);
  const __mmask16 over = _mm512_cmpgt_epi32_mask(moved, _mm512_set1_epi32(waveTableCycle - 1));
  return _mm512_mask_sub_epi32(moved, over, moved, _mm512_set1_epi32(waveTableCycle));
}

// At the slow rates a tremolo mostly runs, sixteen frames read within
// sixteen neighbouring entries: one load of those entries and a permute
// read them all. Near the end of the cycle, where that load would pass the
// eight guard entries, and at faster rates, a gather reads them.
AVX512_FUNCTION inline __m512 lookup(const float* table, __m512i index) {
  const int32_t first = _mm512_cvtsi512_si32(index);
  const __m512i offset = _mm512_sub_epi32(index, _mm512_set1_epi32(first));
  if (first > waveTableLength - 16 || _mm512_test_epi32_mask(offset, _mm512_set1_epi32(~15)))
    return _mm512_i32gather_ps(index, table, 4);
  return _mm512_permutexvar_ps(offset, _mm512_loadu_ps(table + first));
}

AVX512_FUNCTION inline __m256 lowHalf(__m512 v) { return _mm512_castps512_ps256(v); }
AVX512_FUNCTION inline __m256 highHalf(__m512 v) {
  return _mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(v), 1));
}

// dry + wet * gain of sixteen frames, in double precision.
struct Factors {
  __m512d low, high;
};

AVX512_FUNCTION inline Factors factors(__m512 gains, __m512d dry, __m512d wet) {
  const __m512d low = _mm512_cvtps_pd(lowHalf(gains)), high = _mm512_cvtps_pd(highHalf(gains));
  return {_mm512_add_pd(dry, _mm512_mul_pd(wet, low)), _mm512_add_pd(dry, _mm512_mul_pd(wet, high))};
}

AVX512_FUNCTION inline __m512 results(__m512 input, const Factors& f) {
  const __m256 low = _mm512_cvtpd_ps(_mm512_mul_pd(_mm512_cvtps_pd(lowHalf(input)), f.low));
  const __m256 high = _mm512_cvtpd_ps(_mm512_mul_pd(_mm512_cvtps_pd(highHalf(input)), f.high));
  return _mm512_castpd_ps(
      _mm512_insertf64x4(_mm512_castpd256_pd512(_mm256_castps_pd(low)), _mm256_castps_pd(high), 1));
}

template <bool accumulate>
AVX512_FUNCTION inline void put(float* output, __m512 values) {
  if (accumulate) values = _mm512_add_ps(_mm512_loadu_ps(output), values);
  _mm512_storeu_ps(output, values);
}

template <bool accumulate, bool stereo>
AVX512_FUNCTION uint64_t run(const ModulationBlock& b) {
  const __m512i stepWhole = _mm512_set1_epi32(b.lanes->whole[16]);
  const __m512i stepFraction = _mm512_set1_epi32(b.lanes->fraction[16]);
  const __m512i lead = _mm512_set1_epi32(b.rightLead);
  const __m512d dry = _mm512_set1_pd(b.dryGain), wet = _mm512_set1_pd(b.wetGain);
  const float o = b.offset;
  const __m512 offsets = _mm512_setr_ps(o, -o, o, -o, o, -o, o, -o, o, -o, o, -o, o, -o, o, -o);
  const float* inL = b.inputs[0];
  const float* inR = b.inputs[1];
  float* outL = b.outputs[0];
  float* outR = b.outputs[1];

  Phases p = firstLanes(b.phase, *b.lanes);
  int32_t k = 0;
  for (; k + 16 <= b.frames; k += 16) {
    const Factors factorL = factors(lookup(b.table, p.whole), dry, wet);
    const Factors factorR = stereo ? factors(lookup(b.table, ahead(p.whole, lead)), dry, wet) : factorL;
    const __m512 l = _mm512_add_ps(_mm512_loadu_ps(inL + k), offsets);
    const __m512 r = _mm512_add_ps(_mm512_loadu_ps(inR + k), offsets);
    const __m512 resultL = results(l, factorL);
    const __m512 resultR = results(r, factorR);
    put<accumulate>(outL + k, resultL);
    put<accumulate>(outR + k, resultR);
    p = advance(p, stepWhole, stepFraction);
  }
  if (k == b.frames) return firstLane(p);
  uint64_t counts[16];
  join(p, counts);
  return remainingFrames<accumulate, stereo>(b, k, counts, o);
}

AVX512_FUNCTION uint64_t overwrite(const ModulationBlock& b) {
  return b.rightLead ? run<false, true>(b) : run<false, false>(b);
}
AVX512_FUNCTION uint64_t accumulate(const ModulationBlock& b) {
  return b.rightLead ? run<true, true>(b) : run<true, false>(b);
}
}  // namespace

const ModulationKernels avx512ModulationKernels = {overwrite, accumulate};
