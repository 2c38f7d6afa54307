// Each path's floor, defined in its own file, found by the name of the
// path's row: the path table is the plug-in's, and knows nothing of the
// benchmarks.
#include "bench/floor/floor_kernels.h"
#include "effect/processor_family.h"

#include <cstring>

extern const FloorKernels portableFloorKernels;
#if TREMBIX_X86
extern const FloorKernels sse2FloorKernels, avx2FloorKernels, avx512FloorKernels;
#endif
#if TREMBIX_AARCH64
extern const FloorKernels neonFloorKernels;
#endif

namespace {
struct PathFloor {
  const char* path;
  const FloorKernels* kernels;
};

constexpr PathFloor floors[] = {
    {"portable", &portableFloorKernels},
#if TREMBIX_X86
    {"sse2", &sse2FloorKernels},
    {"avx2", &avx2FloorKernels},
    {"avx512", &avx512FloorKernels},
#endif
#if TREMBIX_AARCH64
    {"neon", &neonFloorKernels},
#endif
};
}  // namespace

const FloorKernels* floorOf(const ModulationPath& path) {
  for (const PathFloor& row : floors)
    if (std::strcmp(row.path, path.name) == 0) return row.kernels;
  return nullptr;
}
