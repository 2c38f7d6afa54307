// A block for a path's floor: the benchmark's buffers and the table values a
// 10 Hz sine reads at 44.1 kHz, the rate of the effect's own free cases.
#pragma once

#include "bench/processing_cases.h"
#include "bench/floor/floor_kernels.h"
#include "effect/modulation_paths.h"
#include "effect/wave_tables.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct FloorFixture {
  explicit FloorFixture(int32_t frames) : buffers(frames), valuesL(size(frames)), valuesR(size(frames)) {
    for (int32_t k = 0; k < frames; ++k) {
      const int32_t step = static_cast<int32_t>(static_cast<int64_t>(k) * waveTableCycle * 10 / 44100);
      valuesL[size(k)] = raisedCosineTable.values[step % waveTableCycle];
      valuesR[size(k)] = raisedCosineTable.values[(step + waveTableCycle / 4) % waveTableCycle];
    }
    block = {{buffers.inputs[0], buffers.inputs[1]},
             {buffers.outputs[0], buffers.outputs[1]},
             {valuesL.data(), valuesR.data()},
             frames,
             0.0,
             1.62,
             1.0e-7f};
  }
  static size_t size(int32_t n) { return static_cast<size_t>(n); }

  AudioBuffers buffers;
  std::vector<float> valuesL, valuesR;
  FloorBlock block;
};

// The active path's floor kernel for an entry and channels.
inline FloorKernel activeFloor(bool accumulate, bool stereo) {
  const FloorKernels& floor = *floorOf(activeModulationPath());
  return (accumulate ? floor.accumulate : floor.overwrite)[stereo ? 1 : 0];
}

// Named as the effect's cases are: floor/process/stereo/512.
inline std::string floorName(bool accumulate, bool stereo, int32_t frames) {
  return std::string("floor/") + (accumulate ? "process" : "overwrite") + "/" + (stereo ? "stereo" : "mono") + "/" +
         std::to_string(frames);
}

}  // namespace bench
