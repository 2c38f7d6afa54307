/*
 * Keeps one table of the sample loop's instruction-set paths and decides which path's kernels run.
 * The first request for kernels picks the last row the processor supports and publishes it through
 * two atomics; an explicit choice overwrites both. Later requests cost one atomic load. The lane
 * offsets that every path's loop starts from are also worked out here.
 */
#include "effect/modulation_paths.h"

#include "effect/phase_count.h"
#include "effect/processor_family.h"

#include <atomic>
#include <cstring>
#include <iterator>

// Each path's kernels, defined in its own file.
extern const ModulationKernels portableModulationKernels;
#if TREMBIX_X86
extern const ModulationKernels sse2ModulationKernels, avx2ModulationKernels, avx512ModulationKernels;
#endif
#if TREMBIX_AARCH64
extern const ModulationKernels neonModulationKernels;
#endif

namespace {
// AVX-512 measured faster than AVX2 on the processors it was tried on, even
// where 512-bit operations run as two halves: one gather covers sixteen
// frames.
constexpr ModulationPath rows[] = {
    {"portable", {0, 0, 0}, &portableModulationKernels},
#if TREMBIX_X86
    {"sse2", {0, 0, 0}, &sse2ModulationKernels},
    {"avx2", {cpuid::osxsave | cpuid::avx, cpuid::avx2, cpuid::ymmState}, &avx2ModulationKernels},
    {"avx512", {cpuid::osxsave | cpuid::avx, cpuid::avx2 | cpuid::avx512f, cpuid::zmmState}, &avx512ModulationKernels},
#endif
#if TREMBIX_AARCH64
    {"neon", {0, 0, 0}, &neonModulationKernels},
#endif
};

// Null until a path is picked, which is what triggers the pick on first use.
std::atomic<const ModulationKernels*> active{nullptr};
std::atomic<const ModulationPath*> activePath{&rows[0]};

const ProcessorFeatures& features() {
  static const ProcessorFeatures f = readProcessorFeatures();
  return f;
}

// Compares addresses, so a copy of a row is refused and activePath can only point into the static
// table.
bool isRow(const ModulationPath& path) {
  for (const ModulationPath& row : rows)
    if (&row == &path) return true;
  return false;
}
}  // namespace

const ModulationPathTable modulationPaths = {rows, static_cast<int32_t>(std::size(rows))};

void LaneOffsets::update(uint64_t newIncrement) {
  increment = newIncrement;
  uint64_t multiple = 0;
  for (int j = 0; j < count; ++j) {
    whole[j] = tableIndexOf(multiple);
    fraction[j] = static_cast<int32_t>(phaseFractionOf(multiple));
    // Stepping from the previous multiple keeps each entry within the cycle: an increment of 1.5
    // steps gives whole 0, 1, 3, 4 with fractions 0, half, 0, half.
    multiple = advancedPhase(multiple, newIncrement);
  }
}

const ModulationPath* modulationPathNamed(const char* name) {
  for (const ModulationPath& row : rows)
    if (name && std::strcmp(row.name, name) == 0) return &row;
  return nullptr;
}

bool modulationPathSupported(const ModulationPath& path) { return offersAll(features(), path.needs); }

const ModulationPath& fastestModulationPath() {
  const ModulationPath* fastest = &rows[0];
  // The last supported row wins, so rows must stay ordered slowest to fastest.
  for (const ModulationPath& row : rows)
    if (modulationPathSupported(row)) fastest = &row;
  return *fastest;
}

const ModulationKernels& activeModulationKernels() {
  const ModulationKernels* k = active.load(std::memory_order_acquire);
  if (k) return *k;
  // Two threads arriving here at once choose the same path.
  const ModulationPath& path = fastestModulationPath();
  activePath.store(&path, std::memory_order_relaxed);
  // Stored after activePath with release, so a thread that acquires these kernels also sees a
  // path.
  active.store(path.kernels, std::memory_order_release);
  return *path.kernels;
}

bool chooseModulationPath(const ModulationPath& path) {
  if (!isRow(path) || !modulationPathSupported(path)) return false;
  activePath.store(&path, std::memory_order_relaxed);
  active.store(path.kernels, std::memory_order_release);
  return true;
}

const ModulationPath& activeModulationPath() {
  // Called for its effect: it forces the first pick, before which activePath still names the
  // portable row.
  activeModulationKernels();
  return *activePath.load(std::memory_order_relaxed);
}
