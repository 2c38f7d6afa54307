// The path any processor runs: one frame at a time, by the one-lane
// operations every path runs its last frames with. It is the only row on a
// processor of no family the table knows, and a row everywhere else, so that
// its bits are tested beside the vector paths' on every build.
#define MODULATION_TARGET
#include "effect/modulation_loop.h"

extern const ModulationKernels portableModulationKernels = modulation::kernelsOf<modulation::OneLane>();
