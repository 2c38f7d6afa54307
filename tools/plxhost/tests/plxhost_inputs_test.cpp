// plxhost run on inputs as users have them: files of many channels played
// with a huge block, whose memory does not grow with the channels.
#include "tools/plxhost/tests/test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {
bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

int16_t sampleAt(int64_t frame, int channel) {
  return static_cast<int16_t>(std::lrint(8000.0 * std::sin(0.01 * frame * (channel + 1))));
}

// A 16-bit WAV of any channel count, each channel a tone of its own: the
// tests' writers on Windows take only mono and stereo.
std::string wideWav(int channels, int frames) {
  auto put = [](std::string& to, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) to += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const uint32_t rate = 8000, blockAlign = 2 * static_cast<uint32_t>(channels);
  const uint32_t dataBytes = blockAlign * static_cast<uint32_t>(frames);
  std::string w = "RIFF";
  put(w, 36 + dataBytes, 4);
  w += "WAVEfmt ";
  put(w, 16, 4);
  put(w, 1, 2);
  put(w, static_cast<uint32_t>(channels), 2);
  put(w, rate, 4);
  put(w, rate * blockAlign, 4);
  put(w, blockAlign, 2);
  put(w, 16, 2);
  w += "data";
  put(w, dataBytes, 4);
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) put(w, static_cast<uint16_t>(sampleAt(f, c)), 2);
  return w;
}
}  // namespace

TEST(PlxhostInputs, ChannelsBeyondTwoAndHugeBlocksTakeBoundedMemory) {
  // Sized by frames alone, 1024 channels in blocks of 1048576 frames would
  // take 4 GiB for the input alone: more than 32-bit Windows can give, and
  // natively the memory the run held is measured.
  constexpr int64_t memoryBound = int64_t{512} << 20;
  struct Case {
    int channels;
    const char* block;
  };
  const Case cases[] = {{3, "512"}, {1024, "1048576"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.channels) + " channels, blocks of " + c.block);
    ScratchFolder folder;
    const int frames = 3000;
    writeText(folder.path("wide.wav"), wideWav(c.channels, frames));
    // With no wet share the effect passes channels 1 and 2 through.
    RunResult run = runPlxhost({"render", "--input", "wide.wav", "--output", "o.wav", "--plot",
                                "p.png", "--block", c.block, "--set", "Mix Level=0"},
                               folder.root().string());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.err, "has " + std::to_string(c.channels) +
                                      " channels; channels 1 and 2 play"))
        << run.err;
    const Sound output = readSound(folder.path("o.wav"));
    ASSERT_EQ(output.channels, 2);
    ASSERT_EQ(output.frames(), frames);
    for (int64_t f = 0; f < frames; ++f)
      for (int channel = 0; channel < 2; ++channel)
        ASSERT_NEAR(output.at(f, channel), sampleAt(f, channel) / 32768.0, 3e-7)
            << "frame " << f << ", channel " << channel;
    if (run.peakMemory >= 0) {
      EXPECT_LT(run.peakMemory, memoryBound);
    }
  }
}
