// The oscillator keeps time: locked to the host's song it is still on the
// beat after twenty minutes, and running free its cycle lasts 1/f at every
// rate a host offers. Measured on the rendered output, where a rising saw's
// reset marks the moment a cycle begins.
#include "effect/note_divisions.h"
#include "tests/support/plugin_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
constexpr int32_t blockFrames = 1 << 16;

// Full modulation of a constant input by the rising saw, in mono, so the
// output climbs with the phase and drops where a cycle starts.
struct SawRender {
  explicit SawRender(float rate, float sync, float speed)
      : input(blockFrames, 1.0f), left(blockFrames), right(blockFrames), rate(rate) {
    plugin.setSampleRate(rate);
    const float values[] = {0.5f, 1.0f, sync, speed, 1.0f, 1.0f, 1.0f, 0.0f};
    for (int32_t i = 0; i < 8; ++i) plugin.setParameter(i, values[i]);
    plugin.setActive(true);
  }

  // Renders frames [done, done + frames); with `tempo`, the host reports the
  // song position of the block's first frame, exactly, as a host does.
  void block(int32_t frames, double tempo = 0.0) {
    if (tempo > 0.0)
      plugin.host.setTime(static_cast<double>(done) * tempo / 60.0 / rate, tempo,
                          TIME_POSITION_VALID | TIME_TEMPO_VALID);
    float* in[2] = {input.data(), input.data()};
    float* out[2] = {left.data(), right.data()};
    plugin.processOverwrite(in, out, frames);
    done += frames;
  }

  // The first frame of the last block, from `from` on, where the output
  // falls back to the saw's bottom; -1 for none.
  int64_t resetAfter(int64_t from, int32_t frames) const {
    const int64_t first = done - frames;
    for (int64_t k = std::max(from, first + 1); k < done; ++k)
      if (left[static_cast<size_t>(k - first)] < left[static_cast<size_t>(k - first - 1)] - 1.0f)
        return k;
    return -1;
  }

  PluginInstance plugin;
  std::vector<float> input, left, right;
  double rate;
  int64_t done = 0;
};
}  // namespace

TEST(OscillatorTiming, SynchronisedStaysOnTheBeatForTwentyMinutes) {
  const double tempo = 120.0, minutes = 20.0;
  for (float rate : {44100.0f, 96000.0f, 192000.0f}) {
    for (int32_t note = 0; note < noteDivisionCount; ++note) {
      SawRender r(rate, 1.0f, static_cast<float>(note) / 17.0f);
      const double beats = noteDivisions[note].beats;
      const double framesPerCycle = beats * 60.0 / tempo * rate;
      const int64_t end = static_cast<int64_t>(minutes * 60.0 * rate);
      while (r.done + blockFrames <= end) r.block(blockFrames, tempo);
      // The first cycle that starts after the twenty minutes, and the frame
      // at which the song reaches it.
      const double cycleStart = std::ceil(static_cast<double>(end) / framesPerCycle) * framesPerCycle;
      int64_t reset = -1;
      while (reset < 0 && r.done < cycleStart + 2.0 * framesPerCycle + blockFrames) {
        const int32_t frames = static_cast<int32_t>(std::min<int64_t>(blockFrames, framesPerCycle + 64));
        r.block(frames, tempo);
        reset = r.resetAfter(static_cast<int64_t>(cycleStart) - 64, frames);
      }
      ASSERT_GE(reset, 0) << noteDivisions[note].name << " at " << rate;
      const double errorMs = (static_cast<double>(reset) - cycleStart) / rate * 1000.0;
      EXPECT_LT(std::fabs(errorMs), 0.1) << noteDivisions[note].name << " at " << rate << " Hz: the cycle starts "
                                         << errorMs << " ms from the song's beat";
    }
  }
}

TEST(OscillatorTiming, FreeRunningCyclesLastOneOverTheRate) {
  for (float speed : {0.0f, 0.0001f, 0.001f, 0.01f, 0.1f, 0.37f, 0.5f, 0.8f, 1.0f}) {
    for (float rate : {8000.0f, 22050.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 192000.0f,
                       384000.0f, 768000.0f}) {
      SawRender r(rate, 0.0f, speed);
      const double hertz = static_cast<double>(49.99f) * speed + static_cast<double>(0.01f);
      const double expected = static_cast<double>(rate) / hertz;
      int64_t reset = -1;
      while (reset < 0 && r.done < static_cast<int64_t>(expected * 1.01) + blockFrames) {
        r.block(blockFrames);
        reset = r.resetAfter(1, blockFrames);
      }
      ASSERT_GE(reset, 0) << "speed " << speed << " at " << rate << " Hz never completes a cycle";
      EXPECT_LE(std::fabs(static_cast<double>(reset) - expected), expected * 1e-4 + 1.0)
          << "speed " << speed << " at " << rate << " Hz: a cycle of " << reset << " frames, not "
          << expected;
    }
  }
}
