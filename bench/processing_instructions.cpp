// Runs every processing configuration, the path's floor and the baseline
// loop once over a fixed number of frames, each between callgrind client
// requests, so that a callgrind run started with --collect-atstart=no dumps
// one profile per configuration. scripts/bench-callgrind divides each dump's instruction
// count by the frames. Outside valgrind the requests do nothing.
#include "bench/baseline_loop.h"
#include "bench/floor_fixture.h"
#include "bench/processing_cases.h"
#include "effect/modulation_paths.h"
#include "effect/precomputed_gains.h"
#include "effect/wave_tables.h"

#include <valgrind/callgrind.h>

#include <cstdio>

using namespace bench;

// An argument names the instruction-set path to count (valgrind runs SSE2
// and AVX2 code; it does not run AVX-512).
int main(int argc, char** argv) {
  if (argc > 1) {
    const ModulationPath* path = modulationPathNamed(argv[1]);
    if (!path || !chooseModulationPath(*path)) {
      std::fprintf(stderr, "cannot run the %s path here\n", argv[1]);
      return 2;
    }
  }
  constexpr int32_t totalFrames = 65536;
  for (int32_t frames : blockSizes()) {
    BaselinePhases phases;
    const float increment = static_cast<float>(3600.0 / 44100.0 * 10.0);
    const std::string name = "baseline/" + std::to_string(frames);
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
    for (int32_t done = 0; done < totalFrames; done += frames) baselineLoop(phases, increment, frames);
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name.c_str());
    std::printf("%s %d frames (phases %.1f %.1f)\n", name.c_str(), totalFrames, phases.left, phases.right);
  }
  for (int32_t frames : blockSizes())
    for (bool accumulate : {false, true})
      for (bool stereo : {false, true}) {
        const std::string name = floorName(accumulate, stereo, frames);
        FloorFixture fixture(frames);
        const FloorKernel kernel = activeFloor(accumulate, stereo);
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        for (int32_t done = 0; done < totalFrames; done += frames) kernel(fixture.block);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(name.c_str());
        std::printf("%s %d frames\n", name.c_str(), totalFrames);
      }
  for (const ProcessingCase& c : allProcessingCases()) {
    const std::string name = c.name();
    CaseRun run(c);
    // Not the steady state: the first block's set-up, and the blocks that
    // build the precomputed gains (both channels').
    for (int32_t done = 0; done <= PrecomputedGains::framesAnEntry * 2 * waveTableLength; done += c.frames)
      run.block();
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
    for (int32_t done = 0; done < totalFrames; done += c.frames) run.block();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name.c_str());
    std::printf("%s %d frames\n", name.c_str(), totalFrames);
  }
  return 0;
}
