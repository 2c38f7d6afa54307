// The portable path's floor, of the one-lane operations it runs every frame
// with.
#define MODULATION_TARGET
#include "bench/floor/floor_loop.h"

extern const FloorKernels portableFloorKernels = bench::floorKernelsOf<modulation::OneLane>();
