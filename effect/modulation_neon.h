// The path of every 64-bit ARM processor: Advanced SIMD is part of AArch64,
// so it needs no feature test. Four frames at a time, the gains two frames
// at a time in double precision; the multiplies and adds stay apart, as
// everywhere, so no fused multiply-add changes a bit.
//
// These are the path's vector operations, of which its kernels
// (modulation_neon.cpp) and the benchmarks' floor of the path are made.
// They set the loop's MODULATION_TARGET, so a file includes one path's.
#pragma once

#include "effect/modulation_kernel.h"
#include "effect/processor_family.h"

#include <cstdint>

// AArch64 alone has these instructions (32-bit ARM has no double vectors).
#if TREMBIX_AARCH64
#include <arm_neon.h>

#define MODULATION_TARGET

namespace modulation {
namespace {

struct Neon {
  static constexpr int lanes = 4;
  static constexpr int halves = 2;
  // Unsigned compares exist, so the fractions are held as they are.
  static constexpr uint32_t fractionBias = 0;
  using Integers = uint32x4_t;
  using Floats = float32x4_t;
  using Doubles = float64x2_t;

  static uint32x4_t integers(int32_t v) { return vdupq_n_u32(static_cast<uint32_t>(v)); }
  static uint32x4_t loadIntegers(const int32_t* p) { return vreinterpretq_u32_s32(vld1q_s32(p)); }
  static int32_t firstInteger(uint32x4_t v) { return static_cast<int32_t>(vgetq_lane_u32(v, 0)); }
  static uint32x4_t add(uint32x4_t a, uint32x4_t b) { return vaddq_u32(a, b); }
  // A compare answers all ones in every lane where true.
  static uint32x4_t greater(uint32x4_t a, uint32x4_t b) { return vcgtq_u32(a, b); }
  static uint32x4_t carried(uint32x4_t before, uint32x4_t after) { return vcgtq_u32(before, after); }
  static uint32x4_t plusOneWhere(uint32x4_t m, uint32x4_t v) { return vsubq_u32(v, m); }
  static uint32x4_t minusWhere(uint32x4_t m, uint32x4_t v, uint32x4_t amount) {
    return vsubq_u32(v, vandq_u32(m, amount));
  }

  static float32x4_t alternating(float o) {
    const float values[4] = {o, -o, o, -o};
    return vld1q_f32(values);
  }
  static float32x4_t load(const float* p) { return vld1q_f32(p); }
  static void store(float* p, float32x4_t v) { vst1q_f32(p, v); }
  static void store(double* p, float64x2_t v) { vst1q_f64(p, v); }
  static float32x4_t add(float32x4_t a, float32x4_t b) { return vaddq_f32(a, b); }

  // Two indices to a general register at a time, split there.
  static uint64_t lowPair(uint32x4_t index) { return vgetq_lane_u64(vreinterpretq_u64_u32(index), 0); }
  static uint64_t highPair(uint32x4_t index) { return vgetq_lane_u64(vreinterpretq_u64_u32(index), 1); }

  static float32x4_t lookup(const float* table, uint32x4_t index) {
    const uint64_t low = lowPair(index), high = highPair(index);
    float32x4_t v = vld1q_dup_f32(table + static_cast<uint32_t>(low));
    v = vld1q_lane_f32(table + (low >> 32), v, 1);
    v = vld1q_lane_f32(table + static_cast<uint32_t>(high), v, 2);
    return vld1q_lane_f32(table + (high >> 32), v, 3);
  }

  static constexpr bool readsGains(const LaneOffsets&) { return true; }
  static void lookup(const double* gains, uint32x4_t index, float64x2_t (&h)[2]) {
    const uint64_t low = lowPair(index), high = highPair(index);
    h[0] = vld1q_lane_f64(gains + (low >> 32), vld1q_dup_f64(gains + static_cast<uint32_t>(low)), 1);
    h[1] = vld1q_lane_f64(gains + (high >> 32), vld1q_dup_f64(gains + static_cast<uint32_t>(high)), 1);
  }

  static float64x2_t doubles(double v) { return vdupq_n_f64(v); }
  static float64x2_t add(float64x2_t a, float64x2_t b) { return vaddq_f64(a, b); }
  static float64x2_t mul(float64x2_t a, float64x2_t b) { return vmulq_f64(a, b); }
  static float64x2_t widened(float32x4_t v, int half) {
    return half ? vcvt_high_f64_f32(v) : vcvt_f64_f32(vget_low_f32(v));
  }
  static float32x4_t narrowed(const float64x2_t (&h)[2]) { return vcvt_high_f32_f64(vcvt_f32_f64(h[0]), h[1]); }
};

}  // namespace
}  // namespace modulation
#endif
