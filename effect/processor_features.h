// What the processor offers and the operating system has enabled: the CPUID
// words instruction sets are announced in and the register state the system
// saves (the extended control register). A path names the bits it needs in
// the same form, so one test answers for every path.
#pragma once

#include <cstdint>

struct ProcessorFeatures {
  uint32_t leaf1Ecx;    // CPUID leaf 1, ECX
  uint32_t leaf7Ebx;    // CPUID leaf 7 subleaf 0, EBX
  uint64_t savedState;  // XCR0; 0 where the system does not say (no OSXSAVE)
};

namespace cpuid {
constexpr uint32_t osxsave = 1u << 27, avx = 1u << 28;  // leaf 1, ECX
constexpr uint32_t avx2 = 1u << 5, avx512f = 1u << 16;  // leaf 7, EBX
constexpr uint64_t ymmState = 0x6;                      // SSE and AVX registers
constexpr uint64_t zmmState = 0xE6;                     // and the mask and upper ZMM registers
}  // namespace cpuid

ProcessorFeatures readProcessorFeatures();

// Whether `offered` holds every bit of `needed`.
constexpr bool offersAll(const ProcessorFeatures& offered, const ProcessorFeatures& needed) {
  return (offered.leaf1Ecx & needed.leaf1Ecx) == needed.leaf1Ecx &&
         (offered.leaf7Ebx & needed.leaf7Ebx) == needed.leaf7Ebx &&
         (offered.savedState & needed.savedState) == needed.savedState;
}
