// The SSE2 path's floor, of the path's own operations.
#include "effect/modulation_sse2.h"

#if TREMBIX_X86
#include "bench/floor/floor_loop.h"

extern const FloorKernels sse2FloorKernels = bench::floorKernelsOf<modulation::Sse2>();
#endif
