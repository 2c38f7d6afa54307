// Processing speed: every configuration of the effect against its path's
// floor (the arithmetic every bit-identical loop must do, its gains read
// from a plain array) and against a LADSPA tremolo, all in the same run.
// After the usual table it prints, per configuration, the ratio of its time
// to the floor's of the same entry, channels and block size, and the ratio
// of the effect's time to the peer's. The baseline loop (two float phase
// accumulations) is kept as the yardstick of the earlier figures.
#include "bench/baseline_loop.h"
#include "bench/counting_allocator.h"
#include "bench/floor_fixture.h"
#include "bench/ladspa_peer.h"
#include "bench/loop_anatomy.h"
#include "bench/processing_cases.h"
#include "bench/summary_reporter.h"
#include "effect/modulation_paths.h"
#include "effect/wave_tables.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace {
using namespace bench;

// The environment variable overrides the default install path, for machines that keep the plug-in
// elsewhere.
const char* peerPath() {
  const char* p = std::getenv("TREMBIX_PEER_PLUGIN");
  return p ? p : "/usr/lib/ladspa/tap_tremolo.so";
}

// The rate flag divides total frames by the measured time and the invert flag turns that into
// seconds per frame. For example, 1000 blocks of 512 frames in 1 ms give 5.12e8 frames per second,
// inverted to about 1.95e-9, which is 1.95 ns.
void setFramesCounter(benchmark::State& state, int32_t frames) {
  state.SetItemsProcessed(state.iterations() * frames);
  state.counters["ns/frame"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * frames,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Besides the time, what a block asks of the heap and of the host: the
// sample loop may do neither, and a block asks the host once at most (for
// the time information, when synchronised).
void effectBlock(benchmark::State& state, ProcessingCase c) {
  CaseRun run(c);
  // Both counts are read after CaseRun is built, so its own setup is not charged to the blocks.
  const long long allocationsBefore = heapCounts().allocations, callsBefore = hostCallCount;
  for (auto _ : state) {
    run.block();
    benchmark::ClobberMemory();
  }
  const double blocks = static_cast<double>(state.iterations());
  state.counters["allocs/block"] = static_cast<double>(heapCounts().allocations - allocationsBefore) / blocks;
  state.counters["host calls/block"] = static_cast<double>(hostCallCount - callsBefore) / blocks;
  setFramesCounter(state, c.frames);
}

void floorBlock(benchmark::State& state, int32_t frames, bool accumulate, bool stereo) {
  FloorFixture fixture(frames);
  // The kernel is looked up once, outside the timed loop, so that choosing it adds nothing to the
  // floor.
  const FloorKernel kernel = activeFloor(accumulate, stereo);
  for (auto _ : state) {
    kernel(fixture.block);
    benchmark::ClobberMemory();
  }
  setFramesCounter(state, frames);
}

void baselineBlock(benchmark::State& state, int32_t frames) {
  BaselinePhases phases;
  // About 0.816 table steps per frame: a cycle of 3600 steps lasts 4410 frames, which is 10 Hz at
  // 44.1 kHz. It must stay below 3600, as the loop wraps by subtracting one cycle at most once per
  // frame. The phases carry over from block to block.
  const float increment = static_cast<float>(3600.0 / 44100.0 * 10.0);
  for (auto _ : state) {
    baselineLoop(phases, increment, frames);
    benchmark::DoNotOptimize(phases);
  }
  setFramesCounter(state, frames);
}

void lookupBlock(benchmark::State& state, int32_t frames) {
  BaselinePhases phases;
  AudioBuffers buffers(frames);
  const float increment = static_cast<float>(3600.0 / 44100.0 * 10.0);
  for (auto _ : state) {
    // Same phases and increment as the baseline, so the extra time is that of the two lookups and
    // stores per frame.
    phasesAndLookups(phases, increment, raisedCosineTable.values, buffers.outputs[0],
                     buffers.outputs[1], frames);
    benchmark::ClobberMemory();
  }
  setFramesCounter(state, frames);
}

void singlePrecisionBlock(benchmark::State& state, int32_t frames) {
  BaselinePhases phases;
  AudioBuffers buffers(frames);
  const float increment = static_cast<float>(3600.0 / 44100.0 * 10.0);
  for (auto _ : state) {
    // With dry at 0 and wet at 1.62 the gain is 1.62 times the table value, the same wet factor
    // that singlePrecisionGains would otherwise blend with the dry signal.
    singlePrecisionGains(phases, increment, raisedCosineTable.values, buffers.inputs[0],
                         buffers.inputs[1], buffers.outputs[0], buffers.outputs[1], 0.0f, 1.62f,
                         frames);
    benchmark::ClobberMemory();
  }
  setFramesCounter(state, frames);
}

// The peer at 10 Hz, full depth, unity gain, both channels.
void peerBlock(benchmark::State& state, int32_t frames, bool adding) {
  LadspaTremolo peer(peerPath(), "tap_tremolo", 44100);
  if (!peer.loaded()) {
    // A missing peer only marks this benchmark as skipped. The return matters, because the timed
    // loop must not be entered after SkipWithError.
    state.SkipWithError(peer.error().c_str());
    return;
  }
  if (adding && !peer.hasRunAdding()) {
    state.SkipWithError("the peer has no adding entry");
    return;
  }
  peer.setControl("Frequency [Hz]", 10.0f);
  peer.setControl("Depth [%]", 80.0f);
  peer.setControl("Gain [dB]", 0.0f);
  AudioBuffers buffers(frames);
  // Both channels must be connected before the first block, since each run call drives both
  // instances.
  peer.connect(0, buffers.inputs[0], buffers.outputs[0]);
  peer.connect(1, buffers.inputs[1], buffers.outputs[1]);
  for (auto _ : state) {
    if (adding)
      peer.runAdding(static_cast<unsigned long>(frames));
    else
      peer.run(static_cast<unsigned long>(frames));
    benchmark::ClobberMemory();
  }
  setFramesCounter(state, frames);
}

// These names are keys as well as labels: main registers under them and printSummary looks the
// times up by them. Both sides must build them through the same helper, or the rows drop out of
// the summary.
std::string baselineName(int32_t frames) { return "baseline/" + std::to_string(frames); }
std::string anatomyName(const char* step, int32_t frames) {
  return std::string("anatomy/") + step + "/" + std::to_string(frames);
}
std::string peerName(bool adding, int32_t frames) {
  return std::string("peer/") + (adding ? "run_adding" : "run") + "/" + std::to_string(frames);
}

// Joins results by benchmark name after the run. A time that is not above zero counts as not
// measured and its row is left out, so a filtered run prints just the comparisons it has data for.
void printSummary(const SummaryReporter& results) {
  std::printf("\nRatio of each configuration's CPU time to the floor's of its entry, channels and block size\n"
              "(target: at most 1.5 at 512 and 4096 frames; 2 at 32 on the fastest path)\n");
  struct Worst {
    double ratio = 0.0;
    std::string name;
  };
  std::map<int32_t, Worst> worst;
  for (const ProcessingCase& c : allProcessingCases()) {
    const double t = results.cpuNanoseconds(c.name());
    const double f = results.cpuNanoseconds(floorName(c.accumulate, c.stereo, c.frames));
    const double b = results.cpuNanoseconds(baselineName(c.frames));
    if (t <= 0.0 || f <= 0.0) continue;
    // Both times cover the same number of frames, so block times can be divided directly. At 512
    // frames, 1536 ns against a floor of 1024 ns gives x1.50 and prints as 3.000 ns/frame.
    const double ratio = t / f;
    std::printf("  %-36s %7.3f ns/frame  floor x%.2f  baseline x%.2f\n", c.name().c_str(), t / c.frames, ratio,
                b > 0.0 ? t / b : 0.0);
    // The first case of a block size creates an entry with ratio 0, which any measured ratio
    // beats; on a tie the earlier case stays. The map is ordered by frames, so the worst cases
    // print from the smallest block up.
    Worst& w = worst[c.frames];
    if (ratio > w.ratio) w = {ratio, c.name()};
  }
  for (const auto& [frames, w] : worst) std::printf("  worst at %d: %s x%.2f\n", frames, w.name.c_str(), w.ratio);
  std::printf("\nThe floor, ns/frame\n");
  for (int32_t frames : blockSizes())
    for (bool accumulate : {false, true})
      for (bool stereo : {false, true}) {
        const std::string name = floorName(accumulate, stereo, frames);
        const double f = results.cpuNanoseconds(name);
        if (f > 0.0) std::printf("  %-36s %7.3f\n", name.c_str(), f / frames);
      }

  double allocations = 0.0, freeCalls = 0.0, synchronisedCalls = 0.0;
  for (const ProcessingCase& c : allProcessingCases()) {
    allocations = std::max(allocations, results.counter(c.name(), "allocs/block"));
    // The reference picks which maximum this case may raise. Free and synchronised cases are kept
    // apart because only the latter are expected to ask the host for time. Taking the maximum
    // instead of a mean keeps a single offending case visible.
    double& calls = c.synchronised ? synchronisedCalls : freeCalls;
    calls = std::max(calls, results.counter(c.name(), "host calls/block"));
  }
  std::printf("\nPer block, most of any configuration: %.3f allocations; host calls %.3f free, %.3f synchronised\n",
              allocations, freeCalls, synchronisedCalls);

  std::printf("\nFrom the baseline to the effect's loop (overwrite, sine, free, stereo), ns/frame and ratio to the baseline\n");
  for (int32_t frames : blockSizes()) {
    const double b = results.cpuNanoseconds(baselineName(frames));
    if (b <= 0.0) continue;
    // The fields read overwrite, sine, free, stereo, matching the heading above. This must equal a
    // registered case, or its name finds no time.
    const ProcessingCase full{false, 0, false, true, frames};
    // Ordered from least to most work, so each row shows what its step adds; the baseline itself
    // prints as x1.00.
    const std::string steps[] = {baselineName(frames), anatomyName("lookups", frames),
                                 anatomyName("float_gains", frames), full.name()};
    for (const std::string& step : steps) {
      const double t = results.cpuNanoseconds(step);
      if (t > 0.0) std::printf("  %-36s %7.3f ns/frame  x%.2f\n", step.c_str(), t / frames, t / b);
    }
  }

  std::printf("\nThe effect (sine, free, stereo) against the peer on the same buffers (below 1: faster)\n");
  for (int32_t frames : blockSizes()) {
    for (bool adding : {false, true}) {
      // The accumulating entry is paired with run_adding and the overwriting one with run, so both
      // sides do the same kind of output.
      ProcessingCase c{adding, 0, false, true, frames};
      double ours = results.cpuNanoseconds(c.name()), theirs = results.cpuNanoseconds(peerName(adding, frames));
      if (ours <= 0.0 || theirs <= 0.0) continue;
      std::printf("  %-36s %7.3f vs %7.3f ns/frame  ratio %.2f\n", c.name().c_str(), ours / frames,
                  theirs / frames, ours / theirs);
    }
  }
}
}  // namespace

// --path=NAME runs the effect on that instruction-set path instead of the
// fastest one, so that every path is measured on one machine.
bool takePathArgument(int& argc, char** argv) {
  // The path is applied as soon as its argument is met, so with several the last one holds. A name
  // that is unknown, or a path this machine cannot run, stops the scan with false.
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--path=", 7) != 0) continue;
    const char* name = argv[i] + 7;
    const ModulationPath* path = modulationPathNamed(name);
    if (!path) {
      std::fprintf(stderr, "unknown path %s:", name);
      for (const ModulationPath& row : modulationPaths) std::fprintf(stderr, " %s", row.name);
      std::fprintf(stderr, "\n");
      return false;
    }
    if (!chooseModulationPath(*path)) {
      std::fprintf(stderr, "this machine cannot run the %s path\n", name);
      return false;
    }
    // Removes the argument by shifting the later ones down, since the benchmark library would
    // reject it as unrecognised. From {prog, --path=a, --x} this leaves {prog, --x} with argc 2;
    // stepping i back makes the loop look at slot 1 again, where --x now sits.
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    --i;
  }
  return true;
}

int main(int argc, char** argv) {
  // Comes first so that the path is settled before it is printed and before any floor kernel is
  // looked up.
  if (!takePathArgument(argc, argv)) return 2;
  std::printf("processing path: %s\n", activeModulationPath().name);
  for (int32_t frames : blockSizes()) {
    for (bool accumulate : {false, true})
      for (bool stereo : {false, true})
        benchmark::RegisterBenchmark(floorName(accumulate, stereo, frames).c_str(), floorBlock, frames, accumulate,
                                     stereo);
    benchmark::RegisterBenchmark(baselineName(frames).c_str(), baselineBlock, frames);
    benchmark::RegisterBenchmark(anatomyName("lookups", frames).c_str(), lookupBlock, frames);
    benchmark::RegisterBenchmark(anatomyName("float_gains", frames).c_str(), singlePrecisionBlock, frames);
    for (bool adding : {false, true})
      benchmark::RegisterBenchmark(peerName(adding, frames).c_str(), peerBlock, frames, adding);
  }
  for (const ProcessingCase& c : allProcessingCases())
    benchmark::RegisterBenchmark(c.name().c_str(), effectBlock, c);
  // Initialize takes out the flags it knows, so whatever is left for the next check is a mistake
  // and ends the program with 1; a bad path ends it with 2.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Has to follow the run, as the reporter holds no times before it.
  printSummary(reporter);
  benchmark::Shutdown();
  return 0;
}
