// The AVX2 path's floor, of the path's own operations.
#include "effect/modulation_avx2.h"

#if TREMBIX_X86
#include "bench/floor/floor_loop.h"

extern const FloorKernels avx2FloorKernels = bench::floorKernelsOf<modulation::Avx2>();
#endif
