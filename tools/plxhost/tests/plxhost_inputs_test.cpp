// plxhost run on inputs as users have them: files cut short in transfer,
// compressed ones among them, and files of many channels played with a
// huge block. What it reports, renders and plots follows what the file
// holds, and its memory does not grow with the channels.
#include "tools/plxhost/tests/test_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>
#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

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

#ifndef _WIN32
namespace {
// A minute at 8000 Hz: long enough for the render to show its progress.
constexpr int64_t fullLength = 480000;

void writeCompressed(const std::string& path, int format) {
  SF_INFO info = {};
  info.samplerate = 8000;
  info.channels = 2;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  std::vector<float> samples(static_cast<size_t>(fullLength) * 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<float>(0.5 * std::sin(0.01 * static_cast<double>(i / 2)));
  ASSERT_EQ(sf_writef_float(file, samples.data(), fullLength), fullLength);
  sf_close(file);
}

// The frames libsndfile decodes from the file until it stops, whatever its
// header says.
int64_t framesThatDecode(const std::string& path) {
  SF_INFO info = {};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    ADD_FAILURE() << "cannot read " << path << ": " << sf_strerror(nullptr);
    return -1;
  }
  std::vector<float> buffer(4096 * static_cast<size_t>(info.channels));
  int64_t frames = 0;
  for (sf_count_t got; (got = sf_readf_float(file, buffer.data(), 4096)) > 0;) frames += got;
  sf_close(file);
  return frames;
}
}  // namespace

TEST(PlxhostInputs, AFileCutShortRendersWhatItHoldsWithAWarning) {
  struct Case {
    const char* name;
    int format;
    bool cut;             // to half its bytes
    const char* warning;  // empty: none
  };
  const Case cases[] = {
      {"cut.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, true,
       "is cut short: its header promises 480000 frames and it holds "},
      {"cut.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, true,
       "is cut short: its header promises 480000 frames and it holds "},
      {"cut.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, true,
       "is cut short: its stream ends before its last frame"},
      {"whole.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, false, ""},
      {"whole.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string input = folder.path(c.name);
    writeCompressed(input, c.format);
    if (c.cut) {
      std::string bytes = readFile(input);
      bytes.resize(bytes.size() / 2);
      writeText(input, bytes);
    }
    const int64_t held = framesThatDecode(input);
    ASSERT_GT(held, c.cut ? 20 * 8000 : fullLength - 1);
    ASSERT_LT(held, c.cut ? fullLength : fullLength + 1);

    RunResult run = runPlxhost({"render", "--input", c.name, "--output", "o.wav", "--plot", "p.png"},
                               folder.root().string());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string printed = run.out + run.err;
    if (*c.warning) {
      EXPECT_TRUE(contains(run.err, c.warning)) << run.err;
      EXPECT_TRUE(contains(run.err, "the " + std::to_string(held))) << run.err;
    } else {
      EXPECT_FALSE(contains(run.err, "cut short")) << run.err;
    }
    EXPECT_TRUE(contains(run.out, std::string("read ") + c.name + " (" + std::to_string(held) +
                                      " frames"))
        << printed;
    EXPECT_TRUE(contains(run.err, "100%")) << run.err;
    EXPECT_EQ(readSound(folder.path("o.wav")).frames(), held);
    // The time axis spans what was read: the two bar-long ramps fill the
    // plot's width rather than a sliver of it.
    const Raster plot = readPicture(folder.path("p.png"));
    EXPECT_GT(pixelsOf(plot, {31, 119, 180}), 2000);
    EXPECT_GT(pixelsOf(plot, {214, 39, 40}), 2000);
  }
}
#endif

#ifndef _WIN32
TEST(PlxhostInputs, AFifoWithoutAWriterIsRefusedWithoutOpeningIt) {
  ScratchFolder folder;
  const std::string fifo = folder.path("stream");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // A reader waiting in open lets a writer open without waiting: that
  // open succeeding shows plxhost opened the FIFO, and lets it go on.
  std::atomic<bool> running(true), opened(false);
  std::thread watcher([&] {
    while (running) {
      const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) {
        opened = true;
        close(writer);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  RunResult run = runPlxhost({"render", "--input", "stream", "--output", "o.wav"},
                             folder.root().string());
  running = false;
  watcher.join();
  EXPECT_FALSE(opened) << "plxhost opened the FIFO";
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(contains(run.err, "cannot read 'stream': it is a stream (a pipe or a device)"))
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder.path("o.wav")));
}

TEST(PlxhostInputs, AStreamWhoseLengthOnlyItsEndTellsIsRefused) {
  // The writer of the FIFO must hear of a reader that left, not die of it.
  signal(SIGPIPE, SIG_IGN);
  struct Case {
    const char* name;
    int format;
  };
  const Case cases[] = {
      {"sound.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
      {"sound.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    writeCompressed(folder.path(c.name), c.format);
    const std::string sound = readFile(folder.path(c.name));
    const std::string fifo = folder.path("stream");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The writer waits for a reader without blocking in open, so that it
    // ends however late it starts: a run that never opened the FIFO is
    // over by then, and nothing would ever wake a blocked open.
    std::atomic<bool> runOver{false};
    std::thread writer([&] {
      int out = -1;
      while (!runOver && (out = open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (out < 0) return;
      fcntl(out, F_SETFL, fcntl(out, F_GETFL) & ~O_NONBLOCK);
      for (size_t at = 0; at < sound.size();) {
        const ssize_t wrote = write(out, sound.data() + at, sound.size() - at);
        if (wrote <= 0) break;
        at += static_cast<size_t>(wrote);
      }
      close(out);
    });
    RunResult run = runPlxhost({"render", "--input", "stream", "--output", "o.wav"},
                               folder.root().string());
    runOver = true;
    writer.join();
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(contains(run.err, "cannot read 'stream': it is a stream (a pipe or a device)"))
        << run.err;
    EXPECT_TRUE(contains(run.err, "save it to a file first")) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder.path("o.wav")));
  }
}
#endif
