// The AVX2 path's kernels, made of its operations by the loop.
#include "effect/modulation_avx2.h"

#if TREMBIX_X86
#include "effect/modulation_loop.h"

extern const ModulationKernels avx2ModulationKernels = modulation::kernelsOf<modulation::Avx2>();
#endif
