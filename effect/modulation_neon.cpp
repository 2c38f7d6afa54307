// The NEON path's kernels, made of its operations by the loop.
#include "effect/modulation_neon.h"

#if TREMBIX_AARCH64
#include "effect/modulation_loop.h"

extern const ModulationKernels neonModulationKernels = modulation::kernelsOf<modulation::Neon>();
#endif
