// The vector operations of a vector one frame wide, with which the sample
// loop runs the frames a block leaves over after its last whole vector, by
// the same steps as every path's vectors, and with which the portable path
// runs every frame. Unsigned lanes wrap where a path's vector lanes would,
// without overflowing.
#pragma once

#include "effect/modulation_kernel.h"

#include <cstdint>

namespace modulation {
namespace {

struct OneLane {
  static constexpr int lanes = 1;
  static constexpr int halves = 1;
  static constexpr uint32_t fractionBias = 0;
  using Integers = uint32_t;
  using Floats = float;
  using Doubles = double;

  static uint32_t integers(int32_t v) { return static_cast<uint32_t>(v); }
  static uint32_t loadIntegers(const int32_t* p) { return static_cast<uint32_t>(*p); }
  static int32_t firstInteger(uint32_t v) { return static_cast<int32_t>(v); }
  static uint32_t add(uint32_t a, uint32_t b) { return a + b; }
  static bool greater(uint32_t a, uint32_t b) { return a > b; }  // the lanes hold whole steps below 2^31
  static bool carried(uint32_t before, uint32_t after) { return after < before; }
  static uint32_t plusOneWhere(bool carry, uint32_t v) { return v + (carry ? 1u : 0u); }
  static uint32_t minusWhere(bool over, uint32_t v, uint32_t amount) { return over ? v - amount : v; }

  static float alternating(float o) { return o; }
  static float load(const float* p) { return *p; }
  static void store(float* p, float v) { *p = v; }
  static void store(double* p, double v) { *p = v; }
  static float add(float a, float b) { return a + b; }
  static float lookup(const float* table, uint32_t index) { return table[index]; }

  static double doubles(double v) { return v; }
  static double add(double a, double b) { return a + b; }
  static double mul(double a, double b) { return a * b; }
  static double widened(float v, int) { return static_cast<double>(v); }
  static float narrowed(const double (&halves)[1]) { return static_cast<float>(halves[0]); }
  static void lookup(const double* gains, uint32_t index, double (&halves)[1]) { halves[0] = gains[index]; }
  // One read of a precomputed gain stands for a widening, a multiply and an add.
  static constexpr bool readsGains(const LaneOffsets&) { return true; }
};

}  // namespace
}  // namespace modulation
