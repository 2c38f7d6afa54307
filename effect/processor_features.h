// What the processor offers and the operating system has enabled, read
// once from CPUID and the extended control register.
#pragma once

struct ProcessorFeatures {
  bool avx2;     // AVX2 with the YMM state saved by the system
  bool avx512;   // AVX-512 Foundation with the ZMM and mask state saved
};

ProcessorFeatures readProcessorFeatures();
