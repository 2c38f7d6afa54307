// The effect's sound: gains, shapes, timing, synchronisation and stereo.
#include "effect/wave_tables.h"
#include "host/time_info.h"
#include "tests/support/plugin_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
// Size of the offset the loop adds to every input sample. Expected values here are compared bit
// for bit, so it has to be part of them even where it looks negligible.
constexpr float offset = 1.0e-7f;

// Stereo input and output for one block. The pointer arrays are filled only when in() or out() is
// called, so pass the results of those calls and not the arrays themselves. Refilling them at each
// call also keeps them right after a vector has been reassigned.
struct Buffers {
  explicit Buffers(size_t frames, float left = 0.25f, float right = -0.5f)
      : inL(frames, left), inR(frames, right), outL(frames, 0.0f), outR(frames, 0.0f) {}
  std::vector<float> inL, inR, outL, outR;
  float* inputs[2];
  float* outputs[2];
  float** in() { inputs[0] = inL.data(); inputs[1] = inR.data(); return inputs; }
  float** out() { outputs[0] = outL.data(); outputs[1] = outR.data(); return outputs; }
};

// Renders one block through the overwriting entry.
void render(PluginInstance& p, Buffers& b, int32_t frames = -1) {
  // A negative count stands for the whole buffer. Zero is passed on as a real empty block, which
  // EmptyBlockStillAligns depends on.
  p.processOverwrite(b.in(), b.out(),
                                   frames < 0 ? static_cast<int32_t>(b.outL.size()) : frames);
}

// The input as the loop sees it: the alternating offset added, frame by frame.
float withOffset(float x, size_t frame) { return x + (frame % 2 == 0 ? offset : -offset); }

// Mix 1, Depth 1, levels 1: the gain applied is twice the table value.
void setFullModulation(PluginInstance& p, float waveForm, float sync, float speed, float stereo) {
  // Speed has two readings: a free-running rate while sync is 0, a note length while it is 1. The
  // sample rate and the host's time are left alone, so tests set those themselves.
  p.setParameter(PARAM_WAVEFORM, waveForm);
  p.setParameter(PARAM_DEPTH, 1.0f);
  p.setParameter(PARAM_SYNC, sync);
  p.setParameter(PARAM_SPEED, speed);
  p.setParameter(PARAM_INPUT_LEVEL, 1.0f);
  p.setParameter(PARAM_OUTPUT_LEVEL, 1.0f);
  p.setParameter(PARAM_MIX_LEVEL, 1.0f);
  p.setParameter(PARAM_MONO_STEREO, stereo);
  p.setActive(true);
}

// The product is formed in double and rounded to float once, at the end; rounding earlier could
// change the last bit and fail the exact comparisons. A table value of 0.5 gives gain 1, the
// offset input itself, and 1.0 doubles it.
float modulated(float x, size_t frame, float tableValue) {
  return static_cast<float>(static_cast<double>(withOffset(x, frame)) * (2.0 * tableValue));
}

// Speed settings for synchronised runs: the note's index divided by 17.
const float quarterNote = 2.0f / 17.0f;  // note index 2, "1/4"
const float wholeNote = 0.0f;            // "1/1"
}  // namespace

// With no wet part the table must not show at all, so all five shapes have to give the same plain
// gain, 0.8 * 0.5 = 0.4, on both channels.
TEST(Processing, MixZeroPassesTheInputAtTheLevels) {
  for (float shape : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
    PluginInstance p;
    setFullModulation(p, shape, 0.0f, 0.3f, 1.0f);
    p.setParameter(PARAM_MIX_LEVEL, 0.0f);
    p.setParameter(PARAM_INPUT_LEVEL, 0.5f);
    p.setParameter(PARAM_OUTPUT_LEVEL, 0.8f);
    Buffers b(64);
    render(p, b);
    // Rounded to float before it is widened again. Kept in double throughout, the product could
    // differ in its last bits and so could the samples compared below.
    const double dry = static_cast<float>(1.0 * 0.8f * 0.5f);
    for (size_t k = 0; k < 64; ++k) {
      ASSERT_EQ(b.outL[k], static_cast<float>(withOffset(0.25f, k) * dry)) << shape << " " << k;
      ASSERT_EQ(b.outR[k], static_cast<float>(withOffset(-0.5f, k) * dry)) << shape << " " << k;
    }
  }
}

// The expected index is computed afresh for each sample as 50 * k modulo 3600, so a phase that
// drifts or wraps wrongly shows at the first sample it affects.
TEST(Processing, FreeRunningSineAtFiftyHertz) {
  // 50 Hz at 3600 Hz: 50 table steps a sample, a cycle every 72 samples.
  PluginInstance p;
  p.setSampleRate(3600.0f);
  setFullModulation(p, 0.0f, 0.0f, 1.0f, 0.0f);
  Buffers b(200);
  render(p, b);
  EXPECT_EQ(b.outL[0], modulated(0.25f, 0, 1.0f));  // the cosine starts at its top
  for (size_t k = 0; k < 200; ++k) {
    float t = raisedCosineTable.values[(50 * k) % 3600];
    ASSERT_EQ(b.outL[k], modulated(0.25f, k, t)) << k;
    ASSERT_EQ(b.outR[k], modulated(-0.5f, k, t)) << k;
  }
  EXPECT_EQ(b.outL[18], modulated(0.25f, 18, 0.5f));  // phase 900: the input itself
  EXPECT_EQ(b.outL[36], 0.0f);                        // phase 1800: silence
}

// A quarter of the 3600-step table is 900 steps. At frame 0 the left channel reads the cosine's
// top, 1.0, while the right already reads 0.5 and passes its input at gain 1.
TEST(Processing, StereoRunsTheRightChannelAQuarterAhead) {
  PluginInstance p;
  p.setSampleRate(3600.0f);
  setFullModulation(p, 0.0f, 0.0f, 1.0f, 1.0f);
  Buffers b(100);
  render(p, b);
  EXPECT_EQ(b.outR[0], modulated(-0.5f, 0, 0.5f));
  for (size_t k = 0; k < 100; ++k)
    ASSERT_EQ(b.outR[k], modulated(-0.5f, k, raisedCosineTable.values[(900 + 50 * k) % 3600])) << k;

  // Back to mono between blocks: the right phase joins the left.
  p.setParameter(PARAM_MONO_STEREO, 0.0f);
  // Both channels get the same input, so only a remaining phase difference could make the outputs
  // differ.
  Buffers same(50, 0.3f, 0.3f);
  render(p, same);
  for (size_t k = 0; k < 50; ++k) ASSERT_EQ(same.outL[k], same.outR[k]) << k;
}

// A quarter note lasts one beat, so beat 2.5 is half way through a cycle: 0.5 * 3600 = 1800.
TEST(Processing, SynchronisedPhaseAndIncrement) {
  // 120 beats per minute, "1/4", 44100 Hz, first block at beat 2.5: the
  // phase is aligned to 1800 and advances 7200/44100 steps a sample.
  PluginInstance p;
  p.host.setTime(2.5, 120.0, TIME_POSITION_VALID | TIME_TEMPO_VALID);
  setFullModulation(p, 0.5f, 1.0f, quarterNote, 0.0f);
  Buffers b(16);
  render(p, b);
  EXPECT_EQ(p.host.callsOf(HOST_GET_TIME_INFO).at(0).value, TIME_TEMPO_VALID | TIME_POSITION_VALID);
  // Increment and phase are kept in float and summed sample by sample, so the expectation gathers
  // the same rounding as a running float phase; multiplying by k could land on another index.
  const float inc = static_cast<float>(120.0 * 60.0 / (44100.0 * 1.0));
  float phase = 1800.0f;
  for (size_t k = 0; k < 16; ++k) {
    ASSERT_EQ(b.outL[k], modulated(0.25f, k, risingSawTable.values[static_cast<int>(phase)])) << k;
    phase += inc;
  }
  // The phase is truncated to an index, without interpolation: sample 6 still reads entry 1800,
  // and sample 7 is the first to read 1801.
  EXPECT_EQ(b.outL[6], modulated(0.25f, 6, 0.5f));      // 1800.98
  EXPECT_EQ(b.outL[7], modulated(0.25f, 7, 0.50028f));  // 1801.14
}

namespace {
// "1/1" at 120 beats per minute and 72 Hz: 25 steps a sample, so a block
// of 10 samples moves the phase by 250. Answers the first table index the
// second block reads after a first block at position `from`.
int secondBlockIndex(double from, double to, int32_t secondFlags) {
  // A whole note is 4 beats, 2 seconds at this tempo, or 144 samples at 72 Hz; 3600 / 144 = 25.
  PluginInstance p;
  p.setSampleRate(72.0f);
  setFullModulation(p, 0.5f, 1.0f, wholeNote, 0.0f);
  // Ten frames is an even count, so the alternating offset is positive again at the second block's
  // first sample. That is why the search below can use frame 0.
  Buffers b(10, 1.0f, 1.0f);
  p.host.setTime(from, 120.0, TIME_TEMPO_VALID | TIME_POSITION_VALID);
  render(p, b);
  p.host.setTime(to, 120.0, TIME_TEMPO_VALID | TIME_POSITION_VALID | secondFlags);
  render(p, b);
  // Recovers the phase from the sound alone, by trying each table entry until one gives exactly
  // the sample heard. If none does, the answer is -1, which matches no expected index.
  for (int i = 0; i < 3600; ++i)
    if (b.outL[0] == modulated(1.0f, 0, risingSawTable.values[i])) return i;
  return -1;
}
}  // namespace

// Beat 8 is two whole cycles, so the first block starts at phase 0 and ends at 250. A second block
// that starts at 250 therefore ran on, and another index means it was aligned anew. Beat 13 lies
// ahead and would run on too; the transport flag makes it align, to 0.25 * 3600 = 900.
TEST(Processing, RealignsOnJumpsBackAndOnTransportChanges) {
  EXPECT_EQ(secondBlockIndex(8.0, 4.0, 0), 0);      // back: aligned to 4/4 -> phase 0
  EXPECT_EQ(secondBlockIndex(8.0, 12.0, 0), 250);   // forward: runs on
  EXPECT_EQ(secondBlockIndex(8.0, 6.0, 0), 1800);   // back to beat 6: half a bar
  EXPECT_EQ(secondBlockIndex(8.0, 13.0, TIME_TRANSPORT_CHANGED), 900);
}

// Synchronisation needs both position and tempo. Without either one, Speed is read as a free rate
// again, so all three renders match. The host is still asked, once for the block.
TEST(Processing, MissingTimeInformationRunsFree) {
  Buffers free(300), unsynced(300), tempoOnly(300);
  {
    PluginInstance p;
    setFullModulation(p, 0.0f, 0.0f, 0.4f, 1.0f);
    render(p, free);
  }
  {
    PluginInstance p;
    p.host.setNoTime();
    setFullModulation(p, 0.0f, 1.0f, 0.4f, 1.0f);
    render(p, unsynced);
    EXPECT_EQ(p.host.countOf(HOST_GET_TIME_INFO), 1);
  }
  {
    PluginInstance p;
    p.host.setTime(3.0, 120.0, TIME_POSITION_VALID);  // position but no tempo
    setFullModulation(p, 0.0f, 1.0f, 0.4f, 1.0f);
    render(p, tempoOnly);
  }
  EXPECT_EQ(free.outL, unsynced.outL);
  EXPECT_EQ(free.outR, unsynced.outR);
  EXPECT_EQ(free.outL, tempoOnly.outL);
}

// Half a step is exact in binary, so 7200 additions gather no rounding error and the wrap falls on
// exactly sample 7200. Index 3599 holds 0.8, a gain of 1.6, and index 0 holds silence.
TEST(Processing, SquareWrapsFromItsRisingEdgeToZero) {
  // Half a step a sample: sample 7199 reads phase 3599.5, sample 7200 wraps.
  PluginInstance p;
  p.setSampleRate(14400.0f);
  p.host.setTime(0.0, 120.0, TIME_TEMPO_VALID | TIME_POSITION_VALID);
  setFullModulation(p, 0.25f, 1.0f, quarterNote, 0.0f);
  Buffers b(7202, 1.0f, 1.0f);
  render(p, b);
  EXPECT_EQ(b.outL[7199], modulated(1.0f, 7199, 0.8f));
  EXPECT_EQ(b.outL[7200], 0.0f);
  EXPECT_EQ(b.outL[7201], 0.0f);
}

// The 9s show that no output is written. Index 1800 of the rising saw is 0.5, so the last check
// tells running on from aligning again. It also expects frame 0's positive offset: an empty block
// does not advance the alternation.
TEST(Processing, EmptyBlockStillAligns) {
  // The empty block at beat 6 aligns to 1800; the next, at beat 7, runs on
  // from there instead of aligning to 2700.
  PluginInstance p;
  p.setSampleRate(72.0f);
  setFullModulation(p, 0.5f, 1.0f, wholeNote, 0.0f);
  Buffers b(4, 1.0f, 1.0f);
  b.outL.assign(4, 9.0f);
  p.host.setTime(6.0, 120.0, TIME_TEMPO_VALID | TIME_POSITION_VALID);
  render(p, b, 0);
  EXPECT_EQ(b.outL, std::vector<float>(4, 9.0f));
  p.host.setTime(7.0, 120.0, TIME_TEMPO_VALID | TIME_POSITION_VALID);
  render(p, b);
  EXPECT_EQ(b.outL[0], modulated(1.0f, 0, 0.5f));
}

// Two instances are needed because rendering moves the phase on; one instance would give its
// second block other gains. The left output of the overwriting one starts at 1, so adding to it
// instead of replacing it would break the sum.
TEST(Processing, AccumulatingAndOverwritingEntries) {
  PluginInstance a, o;
  for (PluginInstance* p : {&a, &o}) setFullModulation(*p, 0.0f, 0.0f, 0.5f, 1.0f);
  Buffers ba(128), bo(128);
  ba.outL.assign(128, 1.0f);
  ba.outR.assign(128, -1.0f);
  bo.outL.assign(128, 1.0f);
  a.process(ba.in(), ba.out(), 128);
  render(o, bo);
  for (size_t k = 0; k < 128; ++k) {
    ASSERT_EQ(ba.outL[k], 1.0f + bo.outL[k]) << k;
    ASSERT_EQ(ba.outR[k], -1.0f + bo.outR[k]) << k;
  }
}

// The same pointers serve as input and output, so each input sample must be read before its output
// is stored.
TEST(Processing, InPlaceBuffersGiveTheSameResult) {
  PluginInstance a, b;
  for (PluginInstance* p : {&a, &b}) setFullModulation(*p, 0.75f, 0.0f, 0.7f, 1.0f);
  Buffers separate(256);
  render(a, separate);
  Buffers inPlace(256);
  float* io[2] = {inPlace.inL.data(), inPlace.inR.data()};
  b.processOverwrite(io, io, 256);
  EXPECT_EQ(inPlace.inL, separate.outL);
  EXPECT_EQ(inPlace.inR, separate.outR);
}

// Mix 0 at full levels is a gain of 1, so silence leaves just the offset. The blocks have an odd
// length on purpose: the second must begin with a negative offset, which a sign restarted at each
// block would get wrong and an even length would hide.
TEST(Processing, TheAntiDenormalOffsetAlternatesAcrossBlocks) {
  PluginInstance p;
  setFullModulation(p, 0.0f, 0.0f, 0.5f, 0.0f);
  p.setParameter(PARAM_MIX_LEVEL, 0.0f);
  Buffers silence(3, 0.0f, 0.0f);
  std::vector<float> seen;
  for (int block = 0; block < 3; ++block) {
    render(p, silence);
    seen.insert(seen.end(), silence.outL.begin(), silence.outL.end());
  }
  for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], k % 2 == 0 ? offset : -offset) << k;
}

// Four blocks run on one instance, so a bad phase left behind by one block would show in the next.
// The bound is the input times the largest gain, 2, with a little room for the offset and
// rounding.
TEST(Processing, AnyParametersAndTimesGiveFiniteOutput) {
  const float nan = NAN, inf = INFINITY;
  struct Case {
    float waveForm, speed, sync, stereo, rate;
    double position, tempo;
  } cases[] = {
      {0.0f, -0.7f, 0.0f, 1.0f, 44100.0f, 0.0, 120.0},   // negative speed: runs backwards
      {0.25f, nan, 0.0f, 1.0f, 44100.0f, 0.0, 120.0},
      {0.5f, inf, 0.0f, 0.0f, 44100.0f, 0.0, 120.0},
      {0.75f, 1e30f, 0.0f, nan, 44100.0f, 0.0, 120.0},
      {nan, 0.5f, 0.0f, 1.0f, 0.0f, 0.0, 120.0},         // zero sample rate
      {1.0f, 0.5f, 0.0f, 1.0f, -44100.0f, 0.0, 120.0},
      {0.0f, 0.5f, 0.0f, 1.0f, 1.0f, 0.0, 120.0},        // one hertz sample rate
      {0.0f, 0.5f, 1.0f, 1.0f, 44100.0f, -3.3, 120.0},   // before the start of the song
      {0.25f, 0.5f, 1.0f, 1.0f, 44100.0f, nan, 120.0},
      {0.5f, 0.5f, 1.0f, 1.0f, 44100.0f, 1e300, 1e300},
      {0.75f, 0.5f, 1.0f, 1.0f, 44100.0f, 4.0, -120.0},
      {1.0f, 0.5f, 1.0f, 1.0f, 44100.0f, 4.0, inf},
      {0.0f, 0.5f, 1.0f, 0.0f, 1e-30f, 4.0, 120.0},
  };
  for (const Case& c : cases) {
    PluginInstance p;
    p.setSampleRate(c.rate);
    p.host.setTime(c.position, c.tempo, TIME_TEMPO_VALID | TIME_POSITION_VALID | TIME_TRANSPORT_CHANGED);
    // The table lists speed before sync, while this call takes sync first.
    setFullModulation(p, c.waveForm, c.sync, c.speed, c.stereo);
    for (int block = 0; block < 4; ++block) {
      Buffers b(97, 0.9f, -0.9f);
      render(p, b);
      for (size_t k = 0; k < b.outL.size(); ++k) {
        ASSERT_TRUE(std::isfinite(b.outL[k]) && std::isfinite(b.outR[k]))
            << "speed " << c.speed << " rate " << c.rate << " position " << c.position;
        ASSERT_LE(std::fabs(b.outL[k]), 0.9f * 2.0f + 1e-6f);
      }
    }
  }
}

// Three calls that must do nothing: no channel arrays, arrays of null channels, and a negative
// frame count. In the last the buffers are real and the input is not silent, so a processed frame
// would leave something other than zero.
TEST(Processing, NullBuffersAreNotTouched) {
  PluginInstance p;
  setFullModulation(p, 0.0f, 0.0f, 0.5f, 0.0f);
  float* none[2] = {nullptr, nullptr};
  p.processOverwrite(nullptr, nullptr, 64);
  p.process(none, none, 64);
  Buffers b(8);
  p.process(b.in(), b.out(), -5);
  EXPECT_EQ(b.outL, std::vector<float>(8, 0.0f));
}
