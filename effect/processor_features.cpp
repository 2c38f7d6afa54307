#include "effect/processor_features.h"

#include "effect/processor_family.h"

#if TREMBIX_X86
#include <cpuid.h>

namespace {
// XGETBV by its encoding, so no file needs the XSAVE instruction set.
uint64_t extendedControlRegister0() {
  uint32_t low, high;
  __asm__ volatile(".byte 0x0f, 0x01, 0xd0" : "=a"(low), "=d"(high) : "c"(0));
  return (static_cast<uint64_t>(high) << 32) | low;
}
}  // namespace

ProcessorFeatures readProcessorFeatures() {
  ProcessorFeatures f{0, 0, 0};
  unsigned a, b, c, d;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return f;
  f.leaf1Ecx = c;
  // XGETBV faults unless the system has enabled it.
  if (c & cpuid::osxsave) f.savedState = extendedControlRegister0();
  if (__get_cpuid_max(0, nullptr) >= 7) {
    __cpuid_count(7, 0, a, b, c, d);
    f.leaf7Ebx = b;
  }
  return f;
}
#else
// No CPUID here: the words stay empty, and only the paths that need none of
// their bits, this processor's baseline among them, are chosen.
ProcessorFeatures readProcessorFeatures() { return ProcessorFeatures{0, 0, 0}; }
#endif
