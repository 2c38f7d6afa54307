// The SSE2 path's kernels, made of its operations by the loop.
#include "effect/modulation_sse2.h"

#if TREMBIX_X86
#include "effect/modulation_loop.h"

extern const ModulationKernels sse2ModulationKernels = modulation::kernelsOf<modulation::Sse2>();
#endif
