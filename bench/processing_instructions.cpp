// Runs every processing configuration, the path's floor and the baseline
// loop once over a fixed number of frames, each between callgrind client
// requests, so that a callgrind run started with --collect-atstart=no dumps
// one profile per configuration. scripts/bench-callgrind divides each dump's instruction
// count by the frames. Outside valgrind the requests do nothing.
//
// Each configuration also runs between two calls of a marker, whose address
// the program prints first: under qemu-user, whose log shows every block of
// instructions it runs, scripts/bench-qemu counts the instructions between
// them, for a processor valgrind cannot run here.
#include "bench/baseline_loop.h"
#include "bench/floor_fixture.h"
#include "bench/processing_cases.h"
#include "effect/modulation_paths.h"
#include "effect/precomputed_gains.h"
#include "effect/wave_tables.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>

using namespace bench;

namespace {
__attribute__((noinline)) void countingMark() { __asm__ volatile("" ::: "memory"); }

// The requests and the marker around one configuration's frames.
template <class Run>
void counted(const std::string& name, Run run) {
  CALLGRIND_ZERO_STATS;
  CALLGRIND_TOGGLE_COLLECT;
  countingMark();
  run();
  countingMark();
  CALLGRIND_TOGGLE_COLLECT;
  CALLGRIND_DUMP_STATS_AT(name.c_str());
}
}  // namespace

// An argument names the instruction-set path to count (valgrind runs SSE2
// and AVX2 code; it does not run AVX-512); a second, the frames of each
// configuration (qemu's log of them is long).
int main(int argc, char** argv) {
  if (argc > 1) {
    const ModulationPath* path = modulationPathNamed(argv[1]);
    if (!path || !chooseModulationPath(*path)) {
      std::fprintf(stderr, "cannot run the %s path here\n", argv[1]);
      return 2;
    }
  }
  const int32_t totalFrames = argc > 2 ? std::atoi(argv[2]) : 65536;
  if (totalFrames < 1) {
    std::fprintf(stderr, "no frames to count: %s\n", argv[2]);
    return 2;
  }
  std::printf("marker %p\n", reinterpret_cast<void*>(&countingMark));
  for (int32_t frames : blockSizes()) {
    BaselinePhases phases;
    const float increment = static_cast<float>(3600.0 / 44100.0 * 10.0);
    const std::string name = "baseline/" + std::to_string(frames);
    counted(name, [&] {
      for (int32_t done = 0; done < totalFrames; done += frames) baselineLoop(phases, increment, frames);
    });
    std::printf("%s %d frames (phases %.1f %.1f)\n", name.c_str(), totalFrames, phases.left, phases.right);
  }
  for (int32_t frames : blockSizes())
    for (bool accumulate : {false, true})
      for (bool stereo : {false, true}) {
        const std::string name = floorName(accumulate, stereo, frames);
        FloorFixture fixture(frames);
        const FloorKernel kernel = activeFloor(accumulate, stereo);
        counted(name, [&] {
          for (int32_t done = 0; done < totalFrames; done += frames) kernel(fixture.block);
        });
        std::printf("%s %d frames\n", name.c_str(), totalFrames);
      }
  for (const ProcessingCase& c : allProcessingCases()) {
    const std::string name = c.name();
    CaseRun run(c);
    // Not the steady state: the first block's set-up, and the blocks that
    // build the precomputed gains (both channels').
    for (int32_t done = 0; done <= PrecomputedGains::framesAnEntry * 2 * waveTableLength; done += c.frames)
      run.block();
    counted(name, [&] {
      for (int32_t done = 0; done < totalFrames; done += c.frames) run.block();
    });
    std::printf("%s %d frames\n", name.c_str(), totalFrames);
  }
  return 0;
}
