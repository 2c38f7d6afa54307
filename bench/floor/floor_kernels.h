// The yardstick of the sample loop: only the work every bit-identical way of
// running a block must do (the inputs and the offset, the gains in double
// precision, the rounding, the store), with each frame's table value read
// from a plain array instead of by its phase. Each path's floor is made of
// that path's own vector operations (floor_loop.h), so a path is measured
// against what its own vectors cannot avoid. Measured, never run by the
// plug-in.
#pragma once

#include "effect/modulation_paths.h"

#include <cstdint>

struct FloorBlock {
  const float* inputs[2];
  float* outputs[2];
  const float* values[2];  // each frame's table value, per channel; mono reads the left
  int32_t frames;          // at least 1
  double dryGain;
  double wetGain;
  float offset;
};
using FloorKernel = void (*)(const FloorBlock& block);

struct FloorKernels {
  FloorKernel overwrite[2];   // mono, stereo
  FloorKernel accumulate[2];
};

// The floor of a row of the path table, or null for a path given none.
const FloorKernels* floorOf(const ModulationPath& path);
