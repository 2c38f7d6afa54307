// The NEON path's floor, of the path's own operations.
#include "effect/modulation_neon.h"

#if TREMBIX_AARCH64
#include "bench/floor/floor_loop.h"

extern const FloorKernels neonFloorKernels = bench::floorKernelsOf<modulation::Neon>();
#endif
