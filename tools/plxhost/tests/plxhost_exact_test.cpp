// What plxhost writes is, bit for bit, what the plug-in makes of the same
// samples when a host drives it directly with the same settings and song.
#include "tools/plxhost/tests/test_files.h"

#include "effect/parameters.h"
#include "tests/support/plugin_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
// Each row states one run twice: arguments for plxhost's command line, and the fields below for
// processDirectly. Nothing derives one from the other, so a changed option must be changed in
// both, and an option left out still needs its default spelled out here, such as tempo 120 and
// block 512.
struct Setting {
  const char* name;
  std::vector<std::string> arguments;  // after --input and --output
  int32_t program;
  std::vector<std::pair<int32_t, float>> values;
  std::vector<std::pair<int32_t, const char*>> typed;
  double tempo, start;
  int32_t block;
  bool accumulate;
};

// Noise from a fixed generator, different on the two sides.
Sound noise(int rate, int frames) {
  Sound sound;
  sound.sampleRate = rate;
  sound.channels = 2;
  uint32_t state = 12345u;
  for (int i = 0; i < 2 * frames; ++i) {
    // Unsigned arithmetic wraps at 32 bits, so every run draws the same sequence.
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits, centred on zero and divided by 2^24, give -0.5 up to just below 0.5: 0
    // becomes -0.5 and 2^23 becomes 0. A float holds each result exactly.
    sound.samples.push_back(static_cast<float>(static_cast<int32_t>(state >> 8) - (1 << 23)) /
                            static_cast<float>(1 << 24));
  }
  return sound;
}

Sound processDirectly(const Sound& input, const Setting& s) {
  PluginInstance plugin;
  // The program is chosen first, so that the single values and typed texts act on top of it.
  plugin.setProgram(s.program);
  for (const auto& v : s.values) plugin.setParameter(v.first, v.second);
  for (const auto& t : s.typed) {
    std::string text = t.second;
    plugin.dispatch(REQ_TEXT_TO_PARAM, t.first, 0, &text[0]);
  }
  const float rate = static_cast<float>(input.sampleRate);
  plugin.setSampleRate(rate);
  plugin.setBlockSize(s.block);
  plugin.setActive(true);

  // The copy brings rate, channels and length; the loop then replaces every sample.
  Sound output = input;
  std::vector<float> inL(static_cast<size_t>(s.block)), inR(inL.size()), outL(inL.size()),
      outR(inL.size());
  for (int64_t done = 0; done < input.frames(); done += s.block) {
    // The last block may be short: 52800 frames in blocks of 512 leave 64.
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(s.block, input.frames() - done));
    for (int32_t k = 0; k < n; ++k) {
      inL[k] = input.at(done + k, 0);
      inR[k] = input.at(done + k, 1);
    }
    const int32_t first = done == 0 ? TIME_TRANSPORT_CHANGED : 0;
    // The position is worked out afresh from the frames done, so no rounding builds up. At tempo
    // 97.5 and 48000 Hz the second block of 300 starts 300 * 97.5 / 2880000 = 0.01015625 after the
    // start, at 2.26015625.
    plugin.host.setTime(s.start + static_cast<double>(done) * s.tempo / (60.0 * rate), s.tempo,
                        TIME_POSITION_VALID | TIME_TEMPO_VALID | first);
    float* ins[2] = {inL.data(), inR.data()};
    float* outs[2] = {outL.data(), outR.data()};
    if (s.accumulate) {
      // The adding entry sums into the buffers, which still hold the previous block's output.
      std::fill(outL.begin(), outL.end(), 0.0f);
      std::fill(outR.begin(), outR.end(), 0.0f);
      plugin.process(ins, outs, n);
    } else {
      plugin.processOverwrite(ins, outs, n);
    }
    for (int32_t k = 0; k < n; ++k) {
      output.samples[static_cast<size_t>(2 * (done + k))] = outL[k];
      output.samples[static_cast<size_t>(2 * (done + k) + 1)] = outR[k];
    }
  }
  return output;
}
}  // namespace

TEST(PlxhostExact, RenderEqualsThePlugInDrivenDirectly) {
  // The last row stays before the song's start: 1.1 seconds at tempo 140 advance about 2.57, from
  // -3.1 to about -0.53.
  const Setting settings[] = {
      {"the first program as it stands", {}, 0, {}, {}, 120.0, 0.0, 512, false},
      {"a stereo program by name, typed depth, odd tempo, start and block",
       {"--program", "Mover", "--text", "Depth=30", "--tempo", "97.5", "--start", "2.25",
        "--block", "300"},
       7, {}, {{PARAM_DEPTH, "30"}}, 97.5, 2.25, 300, false},
      {"free running by number, values by name, the adding entry",
       {"--program", "5", "--set", "Speed=0.3", "--set", "mix level=0.75", "--block", "64",
        "--accumulate"},
       5, {{PARAM_SPEED, 0.3f}, {PARAM_MIX_LEVEL, 0.75f}}, {}, 120.0, 0.0, 64, true},
      {"before the start of the song", {"--program", "1", "--start", "-3.1", "--tempo", "140"},
       1, {}, {}, 140.0, -3.1, 512, false},
  };
  ScratchFolder folder;
  const Sound input = noise(48000, 52800);
  // Float samples avoid the rounding of a PCM file, which would give the two sides different
  // input.
  writeSound(folder.path("in.wav"), input, SampleFormat::Float32);

  for (const Setting& s : settings) {
    SCOPED_TRACE(s.name);
    std::vector<std::string> arguments = {"render", "--input", "in.wav", "--output", "out.wav"};
    arguments.insert(arguments.end(), s.arguments.begin(), s.arguments.end());
    RunResult run = runPlxhost(arguments, folder.root().string());
    ASSERT_EQ(run.status, 0) << run.err;

    const Sound rendered = readSound(folder.path("out.wav"));
    const Sound expected = processDirectly(input, s);
    ASSERT_EQ(rendered.channels, 2);
    ASSERT_EQ(rendered.sampleRate, 48000);
    // Equal sizes keep the loop below within both arrays.
    ASSERT_EQ(rendered.samples.size(), expected.samples.size());
    // Comparing bytes also tells 0.0 from -0.0, which == would not. Samples are interleaved, so
    // index 7 is frame 3, channel 1.
    size_t differing = 0;
    while (differing < expected.samples.size() &&
           std::memcmp(&rendered.samples[differing], &expected.samples[differing],
                       sizeof(float)) == 0)
      ++differing;
    EXPECT_EQ(differing, expected.samples.size())
        << "first difference at frame " << differing / 2 << ", channel " << differing % 2;
    // The effect must have done something, or the comparison shows little.
    EXPECT_NE(std::memcmp(rendered.samples.data(), input.samples.data(),
                          input.samples.size() * sizeof(float)),
              0);
  }
}
