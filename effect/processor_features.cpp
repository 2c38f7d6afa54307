#include "effect/processor_features.h"

#include <cpuid.h>

#include <cstdint>

namespace {
// XGETBV by its encoding, so no file needs the XSAVE instruction set.
uint64_t extendedControlRegister0() {
  uint32_t low, high;
  __asm__ volatile(".byte 0x0f, 0x01, 0xd0" : "=a"(low), "=d"(high) : "c"(0));
  return (static_cast<uint64_t>(high) << 32) | low;
}

constexpr unsigned osxsaveBit = 1u << 27, avxBit = 1u << 28;  // leaf 1, ECX
constexpr unsigned avx2Bit = 1u << 5, avx512fBit = 1u << 16;  // leaf 7, EBX
constexpr uint64_t ymmState = 0x6;   // SSE and AVX registers
constexpr uint64_t zmmState = 0xE6;  // and the mask and upper ZMM registers
}  // namespace

ProcessorFeatures readProcessorFeatures() {
  ProcessorFeatures f{false, false};
  unsigned a, b, c, d;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return f;
  if (!(c & osxsaveBit) || !(c & avxBit)) return f;
  const uint64_t state = extendedControlRegister0();
  if ((state & ymmState) != ymmState) return f;
  if (__get_cpuid_max(0, nullptr) < 7) return f;
  __cpuid_count(7, 0, a, b, c, d);
  f.avx2 = (b & avx2Bit) != 0;
  f.avx512 = f.avx2 && (b & avx512fBit) && (state & zmmState) == zmmState;
  return f;
}
