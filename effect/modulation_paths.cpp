#include "effect/modulation_kernel.h"
#include "effect/phase_count.h"
#include "effect/processor_features.h"

#include <atomic>

namespace {
std::atomic<const ModulationKernels*> active{nullptr};
std::atomic<int32_t> activePath{static_cast<int32_t>(ModulationPath::sse2)};

const ProcessorFeatures& features() {
  static const ProcessorFeatures f = readProcessorFeatures();
  return f;
}
}  // namespace

void LaneOffsets::update(uint64_t newIncrement) {
  increment = newIncrement;
  uint64_t multiple = 0;
  for (int j = 0; j < count; ++j) {
    whole[j] = tableIndexOf(multiple);
    fraction[j] = static_cast<int32_t>(phaseFractionOf(multiple));
    multiple = advancedPhase(multiple, newIncrement);
  }
}

const char* modulationPathName(ModulationPath path) {
  switch (path) {
    case ModulationPath::sse2: return "sse2";
    case ModulationPath::avx2: return "avx2";
    case ModulationPath::avx512: return "avx512";
  }
  return "?";
}

bool modulationPathSupported(ModulationPath path) {
  switch (path) {
    case ModulationPath::sse2: return true;
    case ModulationPath::avx2: return features().avx2;
    case ModulationPath::avx512: return features().avx512;
  }
  return false;
}

// AVX-512 measured faster than AVX2 on the processors it was tried on, even
// where 512-bit operations run as two halves: one gather covers sixteen
// frames.
ModulationPath fastestModulationPath() {
  if (modulationPathSupported(ModulationPath::avx512)) return ModulationPath::avx512;
  return modulationPathSupported(ModulationPath::avx2) ? ModulationPath::avx2 : ModulationPath::sse2;
}

const ModulationKernels& modulationKernels(ModulationPath path) {
  switch (path) {
    case ModulationPath::avx2: return avx2ModulationKernels;
    case ModulationPath::avx512: return avx512ModulationKernels;
    case ModulationPath::sse2: break;
  }
  return sse2ModulationKernels;
}

const ModulationKernels& activeModulationKernels() {
  const ModulationKernels* k = active.load(std::memory_order_acquire);
  if (k) return *k;
  // Two threads arriving here at once choose the same path.
  const ModulationPath path = fastestModulationPath();
  activePath.store(static_cast<int32_t>(path), std::memory_order_relaxed);
  k = &modulationKernels(path);
  active.store(k, std::memory_order_release);
  return *k;
}

bool chooseModulationPath(ModulationPath path) {
  if (!modulationPathSupported(path)) return false;
  activePath.store(static_cast<int32_t>(path), std::memory_order_relaxed);
  active.store(&modulationKernels(path), std::memory_order_release);
  return true;
}

ModulationPath activeModulationPath() {
  activeModulationKernels();
  return static_cast<ModulationPath>(activePath.load(std::memory_order_relaxed));
}
