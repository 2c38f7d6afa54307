// The AVX-512 path's kernels, made of its operations by the loop.
#include "effect/modulation_avx512.h"

#if TREMBIX_X86
#include "effect/modulation_loop.h"

extern const ModulationKernels avx512ModulationKernels = modulation::kernelsOf<modulation::Avx512>();
#endif
