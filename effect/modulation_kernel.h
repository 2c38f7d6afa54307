// The sample loop of one block, as the block's set-up hands it over to one
// of the instruction-set paths (effect/modulation_paths.h). Every path gives
// the same bits: the phases are exact counts, the table reads are plain
// reads, and the gains are the same double precision operations in the same
// order, so a path only changes how many frames one instruction covers.
#pragma once

#include <cstdint>

// j * increment for j = 0..16, reduced to the cycle, split into whole steps
// and fractions: lane j of a vector starts that far on from the block's
// first frame, and a vector of n lanes moves on by entry n. Made again only
// when the increment changes, so a steady block starts its lanes with one
// vector add.
struct LaneOffsets {
  static constexpr int count = 17;
  uint64_t increment = 0;
  int32_t whole[count] = {};
  int32_t fraction[count] = {};  // the low 32 bits of each multiple
  void update(uint64_t newIncrement);
};

struct ModulationBlock {
  const float* inputs[2];
  float* outputs[2];
  int32_t frames;      // at least 1
  const float* table;  // the shape's 3600 steps
  double dryGain;      // the block's 32-bit gains, widened
  double wetGain;
  uint64_t phase;      // the left channel's count at the first frame, below a cycle
  const LaneOffsets* lanes;  // of the block's increment, below a cycle
  // Whole steps the right channel reads ahead of the left, 0..3599: the
  // right phase is only ever set from the left plus whole steps, and both
  // then advance together. At 0 both channels share the left's reads.
  int32_t rightLead;
  // The table rotated by rightLead (rotateWaveTable), which the right
  // channel reads at the left's index; unread at a lead of 0.
  const float* rightTable;
  float offset;        // the anti-denormal offset of the first frame; its sign alternates
  // dry + wet * the entry, for every entry of table and of rightTable
  // (effect/precomputed_gains.h), or null while they are not ready: then
  // the loop forms each frame's gain itself. rightGains is read only when
  // rightLead is not 0, and is set whenever gains is.
  const double* gains;
  const double* rightGains;
};

// Runs the block into its outputs and answers the left phase after the last
// frame's advance. Frame j reads count (phase + j * increment) mod cycle,
// its input plus the offset with the sign of frame j, and writes
// input * (dry + wet * table value), formed in double precision.
using ModulationKernel = uint64_t (*)(const ModulationBlock& block);

// What a path runs, made for it by modulation_loop.h.
struct ModulationKernels {
  ModulationKernel overwrite;   // outputs = result
  ModulationKernel accumulate;  // outputs += result
  // gains[i] = dry + wet * table[i] for i in [first, end), formed by the
  // loop's own operations: the precomputed gains are built with it.
  void (*formGains)(const float* table, double dryGain, double wetGain, double* gains, int32_t first,
                    int32_t end);
};

// The kernels processing runs: the fastest path's, chosen on first use,
// unless a test or benchmark has chosen another (effect/modulation_paths.h).
const ModulationKernels& activeModulationKernels();
