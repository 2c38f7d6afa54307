// Every instruction-set path this machine can run gives, for random host
// sessions, the same bits as the one-sample-at-a-time model: all shapes,
// free and synchronised, mono and stereo, block sizes from 1 to 4096,
// parameters in and out of range, jumps, tempo changes and resumes.
#include "bench/floor/floor_kernels.h"
#include "effect/modulation_paths.h"
#include "effect/phase_count.h"
#include "effect/precomputed_gains.h"
#include "effect/processor_family.h"
#include "effect/wave_tables.h"
#include "tests/support/modulation_model.h"
#include "tests/support/plugin_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
class Random {
 public:
  explicit Random(uint64_t seed) : state(seed) {}
  uint32_t next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state >> 33);
  }
  double unit() { return next() / 2147483648.0; }  // 0..1
  int32_t below(int32_t n) { return static_cast<int32_t>(next() % static_cast<uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

 private:
  uint64_t state;
};

// Mostly values a host means, sometimes far outside them.
float parameterValue(Random& random) {
  switch (random.below(10)) {
    case 0: return static_cast<float>(random.unit() * 40.0 - 20.0);
    case 1: return static_cast<float>(random.below(18)) / 17.0f;
    case 2: return random.chance(50) ? 0.0f : 1.0f;
    default: return static_cast<float>(random.unit());
  }
}

// A path this machine cannot run is skipped, and the output says so: a
// pass must not be read as covering it.
bool runsHere(const ModulationPath& path) {
  if (modulationPathSupported(path)) return true;
  std::printf("skipped the %s path: this machine's processor or system cannot run it\n", path.name);
  return false;
}

bool sameBits(float a, float b) {
  // Two NaNs count as one: their payloads follow operand order, which a
  // compiler may commute.
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Session {
  PluginInstance plugin;
  ModulationModel model;
  Random random;
  float rate = 44100.0f;
  double position = 0.0, tempo = 120.0;
  int32_t flags = 0;
  bool timeServed = false;

  // Percent of blocks before which the shape, Mono/Stereo and the levels
  // change besides the host's usual changes: what the per-instance state
  // made from them (the right channel's rotated table) must follow.
  int churn = 0;

  explicit Session(uint64_t seed) : random(seed) {
    plugin.setActive(true);
    model.resume();
  }

  ModelValues values() {
    return {plugin.getParameter(0), plugin.getParameter(1), plugin.getParameter(2),
            plugin.getParameter(3), plugin.getParameter(4), plugin.getParameter(5),
            plugin.getParameter(6), plugin.getParameter(7)};
  }

  // What the host changes between blocks.
  void betweenBlocks() {
    if (random.chance(30)) plugin.setParameter(random.below(8), parameterValue(random));
    for (int32_t index : {PARAM_WAVEFORM, PARAM_MONO_STEREO, PARAM_MIX_LEVEL, PARAM_OUTPUT_LEVEL})
      if (random.chance(churn)) plugin.setParameter(index, parameterValue(random));
    if (random.chance(5)) plugin.setProgram(random.below(8));
    if (random.chance(3)) {
      plugin.setActive(true);
      model.resume();
    }
    if (random.chance(3)) {
      const float rates[] = {8000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 768000.0f, 3.0f};
      rate = rates[random.below(7)];
      plugin.setSampleRate(rate);
    }
    if (random.chance(10)) tempo = 40.0 + random.unit() * 200.0;
    if (random.chance(5)) position = random.unit() * 64.0 - 4.0;  // back or forward
    flags = 0;
    if (!random.chance(10)) flags |= TIME_POSITION_VALID;
    if (!random.chance(10)) flags |= TIME_TEMPO_VALID;
    if (random.chance(5)) flags |= TIME_TRANSPORT_CHANGED;
    timeServed = !random.chance(5);
    if (timeServed)
      plugin.host.setTime(position, tempo, flags);
    else
      plugin.host.setNoTime();
  }

  int32_t blockSize() {
    switch (random.below(4)) {
      case 0: return 1 + random.below(40);
      case 1: return 1 + random.below(4096);
      default: return int32_t{32} << random.below(8);
    }
  }
};

void runSession(uint64_t seed, int blocks, int churn = 0) {
  Session s(seed);
  s.churn = churn;
  std::vector<float> inL, inR, outL, outR, modelL, modelR;
  for (int block = 0; block < blocks; ++block) {
    s.betweenBlocks();
    const int32_t frames = s.blockSize();
    const size_t n = static_cast<size_t>(frames);
    inL.resize(n);
    inR.resize(n);
    outL.resize(n);
    outR.resize(n);
    for (size_t k = 0; k < n; ++k) {
      inL[k] = static_cast<float>(s.random.unit() * 2.0 - 1.0);
      inR[k] = static_cast<float>(s.random.unit() * 2.0 - 1.0);
      outL[k] = static_cast<float>(s.random.unit());
      outR[k] = static_cast<float>(s.random.unit());
    }
    modelL = outL;
    modelR = outR;
    const bool accumulate = s.random.chance(50);
    const bool inPlace = !accumulate && s.random.chance(20);

    const TimeFacts facts{s.position, s.tempo, s.flags};
    const float* modelIn[2] = {inL.data(), inR.data()};
    float* modelOut[2] = {modelL.data(), modelR.data()};
    s.model.process(s.values(), s.rate, s.timeServed ? &facts : nullptr, modelIn, modelOut, frames,
                    accumulate);

    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    EffectDescriptor* d = s.plugin.descriptor();
    (accumulate ? d->processFn : d->processOverwriteFn)(d, in, inPlace ? in : out, frames);
    const std::vector<float>& gotL = inPlace ? inL : outL;
    const std::vector<float>& gotR = inPlace ? inR : outR;
    for (size_t k = 0; k < n; ++k) {
      ASSERT_TRUE(sameBits(gotL[k], modelL[k]) && sameBits(gotR[k], modelR[k]))
          << "seed " << seed << " block " << block << " of " << frames << " frames, frame " << k
          << ": " << gotL[k] << " " << gotR[k] << " against the model's " << modelL[k] << " "
          << modelR[k];
    }
    // Playback moves on by the block's duration, as a host's song does.
    s.position += static_cast<double>(frames) * s.tempo / 60.0 / static_cast<double>(s.rate);
  }
}
}  // namespace

TEST(ModulationPaths, EveryPathMatchesTheModelBitForBit) {
  const ModulationPath& before = activeModulationPath();
  for (const ModulationPath& path : modulationPaths) {
    if (!runsHere(path) || !chooseModulationPath(path)) continue;
    SCOPED_TRACE(path.name);
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      runSession(seed * 7919u, 150);
      if (HasFatalFailure()) break;
    }
  }
  chooseModulationPath(before);
}

TEST(ModulationPaths, EveryPathMatchesTheModelWhileShapeAndChannelsChange) {
  const ModulationPath& before = activeModulationPath();
  for (const ModulationPath& path : modulationPaths) {
    if (!runsHere(path) || !chooseModulationPath(path)) continue;
    SCOPED_TRACE(path.name);
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      // Now and then (2): the precomputed gains are built, used and built
      // again while blocks run.
      for (int churn : {2, 50, 100}) {
        runSession(seed * 104729u, 120, churn);
        if (HasFatalFailure()) break;
      }
    }
  }
  chooseModulationPath(before);
}

// A block whose values are the last block's reuses that block's set-up.
// Between two such blocks the host changes what no value shows, or a value
// only in its bits: a level's zero made negative turns the sign of every
// silent output. Each block must still be the model's.
TEST(ModulationPaths, ABlockWithTheLastBlocksValuesFollowsWhatElseChanged) {
  struct Move {
    const char* what;
    float inputLevel, outputLevel;  // before the move
    void (*apply)(PluginInstance& plugin, ModulationModel& model, float& rate);
  };
  const Move moves[] = {
      {"Input Level 0 to -0", 0.0f, 1.0f,
       [](PluginInstance& p, ModulationModel&, float&) { p.setParameter(PARAM_INPUT_LEVEL, -0.0f); }},
      {"Output Level 0 to -0", 1.0f, 0.0f,
       [](PluginInstance& p, ModulationModel&, float&) { p.setParameter(PARAM_OUTPUT_LEVEL, -0.0f); }},
      {"Output Level -0 to 0", 1.0f, -0.0f,
       [](PluginInstance& p, ModulationModel&, float&) { p.setParameter(PARAM_OUTPUT_LEVEL, 0.0f); }},
      {"the sample rate", 1.0f, 1.0f,
       [](PluginInstance& p, ModulationModel&, float& rate) {
         rate = 48000.0f;
         p.setSampleRate(rate);
       }},
      {"a resume", 1.0f, 1.0f,
       [](PluginInstance& p, ModulationModel& m, float&) {
         p.setActive(true);
         m.resume();
       }},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.what);
    Session s(5);
    const float values[] = {0.0f, 0.6f, 0.0f, 0.3f, move.inputLevel, move.outputLevel, 1.0f, 1.0f};
    for (int32_t index = 0; index < 8; ++index) s.plugin.setParameter(index, values[index]);
    constexpr int32_t frames = 37;
    for (int block = 0; block < 3; ++block) {
      if (block == 2) move.apply(s.plugin, s.model, s.rate);
      std::vector<float> inL(frames), inR(frames), outL(frames), outR(frames), modelL(frames), modelR(frames);
      for (int32_t k = 0; k < frames; ++k) {
        inL[k] = static_cast<float>(s.random.unit() - 0.5);
        inR[k] = static_cast<float>(s.random.unit() - 0.5);
      }
      const float* modelIn[2] = {inL.data(), inR.data()};
      float* modelOut[2] = {modelL.data(), modelR.data()};
      s.model.process(s.values(), s.rate, nullptr, modelIn, modelOut, frames, false);
      float* in[2] = {inL.data(), inR.data()};
      float* out[2] = {outL.data(), outR.data()};
      s.plugin.processOverwrite(in, out, frames);
      for (int32_t k = 0; k < frames; ++k)
        ASSERT_TRUE(sameBits(outL[k], modelL[k]) && sameBits(outR[k], modelR[k]))
            << "block " << block << ", frame " << k << ": " << outL[k] << " " << outR[k] << " against the model's "
            << modelL[k] << " " << modelR[k];
    }
  }
}

TEST(ModulationPaths, TheFastestPathIsChosenAndTheOthersCanBeForced) {
  const ModulationPath& portable = modulationPaths.rows[0];
  EXPECT_TRUE(modulationPathSupported(portable));
  const ModulationPath& fastest = fastestModulationPath();
  EXPECT_TRUE(modulationPathSupported(fastest));
  EXPECT_TRUE(chooseModulationPath(portable));
  EXPECT_EQ(&activeModulationPath(), &portable);
  EXPECT_TRUE(chooseModulationPath(fastest));
  EXPECT_EQ(&activeModulationPath(), &fastest);
  std::printf("paths here:");
  for (const ModulationPath& path : modulationPaths)
    if (modulationPathSupported(path)) std::printf(" %s", path.name);
  std::printf("; fastest %s\n", fastest.name);
}

// Every path has a floor, the benchmarks' yardstick, and it does all of the
// kernels' arithmetic: given the values the kernels read from the table, it
// writes their bits, for both entries, mono and stereo, whole vectors and a
// remainder.
TEST(ModulationPaths, AFloorWritesWhatItsKernelsWriteFromTheSameValues) {
  const WaveTable& table = raisedCosineTable;
  const uint64_t increment = phaseCountOf(3600.0 / 44100.0 * 37.0);
  LaneOffsets lanes;
  lanes.update(increment);
  for (const ModulationPath& path : modulationPaths) {
    const FloorKernels* floor = floorOf(path);
    ASSERT_NE(floor, nullptr) << "no floor for the " << path.name << " path";
    if (!runsHere(path)) continue;
    for (int32_t frames : {1, 7, 16, 37, 515}) {
      for (int32_t lead : {0, 900}) {
        for (bool accumulate : {false, true}) {
          SCOPED_TRACE(testing::Message() << path.name << " " << frames << " frames, lead " << lead
                                          << (accumulate ? ", accumulating" : ""));
          const size_t n = static_cast<size_t>(frames);
          Random random(static_cast<uint64_t>(frames * 31 + lead));
          std::vector<float> inL(n), inR(n), valuesL(n), valuesR(n), kernelL(n), kernelR(n);
          uint64_t count = phaseCountOf(3598.5);
          const uint64_t first = count;
          for (size_t k = 0; k < n; ++k) {
            inL[k] = static_cast<float>(random.unit() - 0.5);
            inR[k] = static_cast<float>(random.unit() - 0.5);
            kernelL[k] = static_cast<float>(random.unit());
            kernelR[k] = static_cast<float>(random.unit());
            valuesL[k] = table.values[tableIndexOf(count)];
            valuesR[k] = table.values[tableIndexOf(phaseAhead(count, lead))];
            count = advancedPhase(count, increment);
          }
          std::vector<float> floorL = kernelL, floorR = kernelR;
          WaveTable rightTable;
          rotateWaveTable(table.values, lead, rightTable);
          ModulationBlock block{{inL.data(), inR.data()}, {kernelL.data(), kernelR.data()}, frames, table.values,
                                0.25, 1.25, first, &lanes, lead, rightTable.values, -1.0e-7f, nullptr, nullptr};
          EXPECT_EQ((accumulate ? path.kernels->accumulate : path.kernels->overwrite)(block), count);
          const FloorBlock floorBlock{{inL.data(), inR.data()}, {floorL.data(), floorR.data()},
                                      {valuesL.data(), valuesR.data()}, frames, 0.25, 1.25, -1.0e-7f};
          (accumulate ? floor->accumulate : floor->overwrite)[lead ? 1 : 0](floorBlock);
          for (size_t k = 0; k < n; ++k)
            ASSERT_TRUE(sameBits(kernelL[k], floorL[k]) && sameBits(kernelR[k], floorR[k])) << "frame " << k;
        }
      }
    }
  }
}

// Gains read from the precomputed tables give the bits of gains formed
// frame by frame, on every path: rates from far below one entry a frame to
// beyond every path's window, a vector across the end of the cycle, both
// entries, mono and stereo, whole vectors and a remainder.
TEST(ModulationPaths, PrecomputedGainsGiveTheBitsOfFormedOnes) {
  const WaveTable& table = triangleTable;
  const double dry = 0.3, wet = 1.7;
  for (const ModulationPath& path : modulationPaths) {
    if (!runsHere(path)) continue;
    for (double hertz : {0.5, 10.0, 37.0, 50.0, 400.0, 20000.0}) {
      LaneOffsets lanes;
      lanes.update(phaseCountOf(3600.0 / 44100.0 * hertz));
      for (int32_t lead : {0, 900, 3599}) {
        WaveTable rightTable;
        rotateWaveTable(table.values, lead, rightTable);
        PrecomputedGains precomputed;
        precomputed.prepare(table.values, rightTable.values, lead, dry, wet, 0);
        const PrecomputedGains::Ready ready =
            precomputed.prepare(table.values, rightTable.values, lead, dry, wet, 2 * waveTableLength);
        ASSERT_NE(ready.left, nullptr);
        for (int32_t frames : {1, 7, 16, 37, 515}) {
          for (bool accumulate : {false, true}) {
            SCOPED_TRACE(testing::Message() << path.name << " " << hertz << " Hz, lead " << lead << ", " << frames
                                            << " frames" << (accumulate ? ", accumulating" : ""));
            const size_t n = static_cast<size_t>(frames);
            Random random(static_cast<uint64_t>(frames) * 31u + static_cast<uint64_t>(lead));
            std::vector<float> inL(n), inR(n), formedL(n), formedR(n);
            for (size_t k = 0; k < n; ++k) {
              inL[k] = static_cast<float>(random.unit() - 0.5);
              inR[k] = static_cast<float>(random.unit() - 0.5);
              formedL[k] = static_cast<float>(random.unit());
              formedR[k] = static_cast<float>(random.unit());
            }
            std::vector<float> readL = formedL, readR = formedR;
            ModulationBlock block{{inL.data(), inR.data()}, {formedL.data(), formedR.data()}, frames, table.values,
                                  dry, wet, phaseCountOf(3590.25), &lanes, lead, rightTable.values, 1.0e-7f,
                                  nullptr, nullptr};
            const ModulationKernel kernel = accumulate ? path.kernels->accumulate : path.kernels->overwrite;
            const uint64_t formedEnd = kernel(block);
            block.outputs[0] = readL.data();
            block.outputs[1] = readR.data();
            block.gains = ready.left;
            block.rightGains = ready.right;
            EXPECT_EQ(kernel(block), formedEnd);
            for (size_t k = 0; k < n; ++k)
              ASSERT_TRUE(sameBits(readL[k], formedL[k]) && sameBits(readR[k], formedR[k])) << "frame " << k;
          }
        }
      }
    }
  }
}

// Every path forms a range of precomputed gains, vectors and the entries
// after them, with the bits of the loop's dry + wet * entry, and writes
// nothing outside the range.
TEST(ModulationPaths, EveryPathFormsGainsAsTheLoopDoes) {
  const WaveTable& table = raisedCosineTable;
  const double dry = 0.1 + 1.0 / 3.0, wet = -1.0e-3 + 2.0 / 7.0;
  struct Range {
    int32_t first, end;
  };
  const Range ranges[] = {{0, waveTableLength}, {0, 1}, {3, 20}, {17, 17}, {1000, 1031}, {3590, waveTableLength}};
  for (const ModulationPath& path : modulationPaths) {
    if (!runsHere(path)) continue;
    for (const Range& r : ranges) {
      SCOPED_TRACE(testing::Message() << path.name << " [" << r.first << ", " << r.end << ")");
      std::vector<double> gains(waveTableLength, -7.0);
      path.kernels->formGains(table.values, dry, wet, gains.data(), r.first, r.end);
      for (int32_t i = 0; i < waveTableLength; ++i) {
        const double expected =
            i >= r.first && i < r.end ? dry + wet * static_cast<double>(table.values[i]) : -7.0;
        ASSERT_EQ(std::memcmp(&gains[static_cast<size_t>(i)], &expected, sizeof expected), 0) << "entry " << i;
      }
    }
  }
}

// The benchmarks choose a path by its name; a copy of a row is no row.
TEST(ModulationPaths, APathIsFoundByItsNameAndOnlyARowIsChosen) {
  EXPECT_STREQ(modulationPaths.rows[0].name, "portable");
  for (const ModulationPath& path : modulationPaths) EXPECT_EQ(modulationPathNamed(path.name), &path);
  for (const char* name : {"", "SSE2", "avx", "NEON", "portable "})
    EXPECT_EQ(modulationPathNamed(name), nullptr) << name;
  EXPECT_EQ(modulationPathNamed(nullptr), nullptr);
  const ModulationPath& before = activeModulationPath();
  const ModulationPath copy = before;
  EXPECT_FALSE(chooseModulationPath(copy));
  EXPECT_EQ(&activeModulationPath(), &before);
}

// A family's baseline vector path needs no feature test, so a build that
// compiled it out (a family misread) would pass every test above on the
// portable row alone.
TEST(ModulationPaths, TheFamilysBaselinePathIsARowThatRunsHere) {
#if TREMBIX_X86
  const char* baseline = "sse2";
#elif TREMBIX_AARCH64
  const char* baseline = "neon";
#else
  const char* baseline = "portable";
#endif
  const ModulationPath* path = modulationPathNamed(baseline);
  ASSERT_NE(path, nullptr) << baseline;
  EXPECT_TRUE(modulationPathSupported(*path));
}
