// The AVX-512 path's floor, of the path's own operations.
#include "effect/modulation_avx512.h"

#if TREMBIX_X86
#include "bench/floor/floor_loop.h"

extern const FloorKernels avx512FloorKernels = bench::floorKernelsOf<modulation::Avx512>();
#endif
