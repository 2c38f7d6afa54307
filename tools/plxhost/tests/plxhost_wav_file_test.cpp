// plxhost's own WAV reader and writer, which the Windows build uses in
// place of libsndfile, held against libsndfile here: what one writes the
// other reads, sample for sample, and what the reader refuses it names.
#include "tools/plxhost/audio/wav_file.h"
#include "tools/plxhost/tests/test_files.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

namespace {
// Odd lengths, so that a 24-bit mono file needs its pad byte, and samples
// at and beyond full scale, which integer formats clip.
Sound testSound(int channels, int frames) {
  // Samples are interleaved: frame after frame, with one sample for each channel in turn.
  Sound sound;
  sound.sampleRate = 22050;
  sound.channels = channels;
  const float edges[] = {1.0f, -1.0f, 1.5f, -2.0f, std::numeric_limits<float>::quiet_NaN()};
  // The first five frames carry edges[f] in every channel. Later frames carry a sine of amplitude
  // 0.7 whose phase moves with the channel number, so swapped or merged channels would show.
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      sound.samples.push_back(f < 5 ? edges[f] : static_cast<float>(0.7 * std::sin(0.05 * f + c)));
  return sound;
}

// What a file of the format holds for a sample: the float itself, or the
// nearest step of the integer scale, clipped, with NaN as silence.
float stored(float sample, SampleFormat format) {
  if (format == SampleFormat::Float32) return sample;
  const double full = format == SampleFormat::Pcm16 ? 32768.0 : 8388608.0;
  // This has to come before the clipping: fmax() passes over a NaN and returns -full, which would
  // make the sample -1.0 instead of silence.
  if (std::isnan(sample)) return 0.0f;
  // Rounded first, then clipped. At 16 bits 1.0 becomes 32768, one step too many, and is clipped
  // to 32767, or about 0.99997; -2.0 becomes -65536 and is clipped to -32768, which is exactly
  // -1.0. The scale reaches one step further down than up.
  const double step = std::fmin(std::fmax(std::nearbyint(sample * full), -full), full - 1.0);
  return static_cast<float>(step / full);
}

// Stricter than ==, which takes 0.0 and -0.0 as equal, and able to match a NaN with the same NaN,
// which == never does.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

// Checks each format through an independent reader: the expected value comes from stored(), not
// from plxhost's own reader, so a mistake shared by its writer and reader would still be seen.
TEST(WavFile, WhatItWritesLibsndfileReads) {
  struct Case {
    SampleFormat format;
    int channels;
    const char* encoding;
  };
  const Case cases[] = {
      {SampleFormat::Float32, 2, "32-bit float"}, {SampleFormat::Float32, 1, "32-bit float"},
      {SampleFormat::Pcm16, 2, "16-bit PCM"},     {SampleFormat::Pcm24, 1, "24-bit PCM"},
      {SampleFormat::Pcm24, 2, "24-bit PCM"},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.encoding) + ", " + std::to_string(c.channels) + " channels");
    const Sound sound = testSound(c.channels, 1001);
    const std::string path = folder.path("out.wav");
    std::string error;
    std::unique_ptr<AudioWriter> writer =
        createWavWriter(path, sound.sampleRate, sound.channels, c.format, error);
    ASSERT_NE(writer, nullptr) << error;
    // In two writes, as plxhost writes block after block.
    ASSERT_TRUE(writer->write(sound.samples.data(), 600, error)) << error;
    // write() counts frames while the vector counts samples, so the second part starts at sample
    // 600 * channels: 1200 in stereo, 600 in mono. The two parts add up to the 1001 frames.
    ASSERT_TRUE(writer->write(&sound.samples[600 * static_cast<size_t>(c.channels)], 401, error))
        << error;
    // finish() has to succeed before the file is opened again; the read below expects a complete
    // file.
    ASSERT_TRUE(writer->finish(error)) << error;

    const Sound read = readSound(path);
    EXPECT_EQ(read.sampleRate, 22050);
    EXPECT_EQ(read.channels, c.channels);
    EXPECT_EQ(read.encoding, c.encoding);
    ASSERT_EQ(read.samples.size(), sound.samples.size());
    for (size_t i = 0; i < read.samples.size(); ++i) {
      const float expected = stored(sound.samples[i], c.format);
      // A NaN equals nothing, itself included, so ASSERT_EQ could not pass for it. Only Float32
      // comes here with one, since stored() has made it 0 for the integer formats.
      if (std::isnan(expected)) ASSERT_TRUE(std::isnan(read.samples[i])) << "sample " << i;
      else ASSERT_EQ(read.samples[i], expected) << "sample " << i;
    }
  }
}

TEST(WavFile, ALongFileIsWrittenAsRf64AndReadBackWhole) {
  // The limit of a plain file's sizes, brought down so that a few
  // kilobytes pass it: the switch to RF64 is the one a 4 GiB file makes.
  struct Case {
    uint64_t plainLimit;
    SampleFormat format;
    int channels;
    const char* container;
  };
  // The same 1001 frames serve both sides of the switch: they take 8008 bytes as stereo floats and
  // 3003 as mono 24-bit samples, past a limit of 1000 but far below wavPlainLimit.
  const Case cases[] = {
      {wavPlainLimit, SampleFormat::Float32, 2, "RIFF"},
      {1000, SampleFormat::Float32, 2, "RF64"},
      {1000, SampleFormat::Pcm24, 1, "RF64"},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.container) + ", " + std::to_string(c.channels) + " channels");
    const Sound sound = testSound(c.channels, 1001);
    const std::string path = folder.path("out.wav");
    std::string error;
    std::unique_ptr<AudioWriter> writer =
        createWavWriter(path, sound.sampleRate, sound.channels, c.format, error, c.plainLimit);
    ASSERT_NE(writer, nullptr) << error;
    ASSERT_TRUE(writer->write(sound.samples.data(), 1001, error)) << error;
    ASSERT_TRUE(writer->finish(error)) << error;
    // The first four bytes of the file name its container, which shows whether the writer
    // switched.
    EXPECT_EQ(readFile(path).compare(0, 4, c.container), 0);

    // The file is read by both libsndfile and plxhost's reader, and each result is held against
    // stored(), so that a failure tells which of the two went astray.
    const Sound theirs = readSound(path);
    ASSERT_EQ(theirs.samples.size(), sound.samples.size());
    std::unique_ptr<AudioReader> reader = openWavReader(path, error);
    ASSERT_NE(reader, nullptr) << error;
    ASSERT_EQ(reader->format().frames, 1001);
    std::vector<float> mine(sound.samples.size());
    // The count given and returned is in frames; the vector holds channels times as many samples.
    ASSERT_EQ(reader->read(mine.data(), 1001, error), 1001) << error;
    for (size_t i = 0; i < mine.size(); ++i) {
      const float expected = stored(sound.samples[i], c.format);
      if (std::isnan(expected)) {
        ASSERT_TRUE(std::isnan(theirs.samples[i]) && std::isnan(mine[i])) << "sample " << i;
      } else {
        ASSERT_EQ(theirs.samples[i], expected) << "sample " << i;
        ASSERT_EQ(mine[i], expected) << "sample " << i;
      }
    }
  }

  // Sizes past 32 bits, in a sparse file of six gigabytes: the RF64 file
  // above, its ds64 sizes made those of 6 GiB of samples, the last frame
  // written at the end.
  const std::string path = folder.path("long.wav");
  std::string error;
  // With a plain limit of 0 even a single frame makes an RF64 file, which gives a small file with
  // a ds64 chunk to patch. The check for "ds64" at byte 12 guards the fixed offsets used below.
  std::unique_ptr<AudioWriter> writer =
      createWavWriter(path, 8000, 2, SampleFormat::Float32, error, 0);
  ASSERT_NE(writer, nullptr) << error;
  const float first[2] = {0.5f, -0.5f};
  ASSERT_TRUE(writer->write(first, 1, error) && writer->finish(error)) << error;
  std::string bytes = readFile(path);
  ASSERT_EQ(bytes.compare(12, 4, "ds64"), 0);
  // The file so far holds one stereo float frame, 8 bytes, and the rest is header. 6 << 30 is
  // 6442450944, more than the 4294967295 that 32 bits can hold; uint64_t keeps the shift itself
  // from overflowing.
  const uint64_t dataBytes = uint64_t{6} << 30, headerBytes = bytes.size() - 8;
  // Writes the value least significant byte first, as RIFF files store numbers, whatever the byte
  // order of the machine.
  auto put64 = [&](size_t at, uint64_t value) {
    for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  };
  put64(20, headerBytes + dataBytes);  // the RIFF size: all but its first 8 bytes
  put64(28, dataBytes);
  // A stereo float frame takes 8 bytes, so this is 805306368 frames, the count both readers must
  // report below.
  put64(36, dataBytes / 8);
  const float last[2] = {0.25f, -0.75f};
  writeText(path, bytes);
  {
    // Opening for both reading and writing keeps the patched header, where writing alone would
    // empty the file. The gap before the last frame is never written and reads as zeros. The
    // stream closes with this block, before any reader opens the file.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(headerBytes + dataBytes - 8));
    file.write(reinterpret_cast<const char*>(last), sizeof last);
    ASSERT_TRUE(file.good());
  }
  const int64_t frames = static_cast<int64_t>(dataBytes / 8);
  SF_INFO info = {};
  // Opened directly rather than with readSound(), which would make room for every sample, 6 GiB of
  // them.
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  EXPECT_EQ(info.frames, frames);
  float got[2] = {};
  // libsndfile seeks in frames, not bytes or samples, and returns the position reached. Reading
  // the last frame there proves that the offset was not cut to 32 bits.
  EXPECT_EQ(sf_seek(file, frames - 1, SEEK_SET), frames - 1);
  EXPECT_EQ(sf_readf_float(file, got, 1), 1);
  sf_close(file);
  EXPECT_EQ(got[0], last[0]);
  EXPECT_EQ(got[1], last[1]);
  std::unique_ptr<AudioReader> reader = openWavReader(path, error);
  ASSERT_NE(reader, nullptr) << error;
  EXPECT_EQ(reader->format().frames, frames);
  ASSERT_EQ(reader->read(got, 1, error), 1) << error;
  EXPECT_EQ(got[0], first[0]);
  EXPECT_EQ(got[1], first[1]);
}

// Here libsndfile's reading is the reference, not stored(): for each container and encoding,
// plxhost's reader must give the same floats to the bit.
TEST(WavFile, ItReadsWhatLibsndfileWritesAsLibsndfileDoes) {
  struct Case {
    int format;
    int channels;
    const char* encoding;
  };
  // The expected text depends on the sample format alone: 24-bit PCM is called the same in a plain
  // WAV file as in a WAVEX one.
  const Case cases[] = {
      {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, "16-bit PCM"},
      {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, "24-bit PCM"},
      {SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2, "32-bit PCM"},
      {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, "32-bit float"},
      {SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 2, "24-bit PCM"},
      {SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 1, "32-bit float"},
      {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, "16-bit PCM"},
      {SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 6, "24-bit PCM"},
      {SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 2, "16-bit PCM"},
      {SF_FORMAT_RF64 | SF_FORMAT_FLOAT, 1, "32-bit float"},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.encoding) + " in container " +
                 std::to_string(c.format & SF_FORMAT_TYPEMASK));
    Sound sound = testSound(c.channels, 777);
    // Takes out the NaN, 1.5 and -2.0 of testSound(), so that the comparison does not hang on how
    // libsndfile converts them when writing. Exactly 1.0 and -1.0 stay.
    for (float& s : sound.samples)
      if (std::isnan(s) || std::fabs(s) > 1.0f) s = 0.25f;
    const std::string path = folder.path("in.wav");
    SF_INFO info = {};
    info.samplerate = 48000;
    info.channels = c.channels;
    info.format = c.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    ASSERT_EQ(sf_writef_float(file, sound.samples.data(), 777), 777);
    // Closing completes the file, its header sizes included, so it comes before either reader
    // opens it.
    sf_close(file);
    const Sound theirs = readSound(path);

    std::string error;
    std::unique_ptr<AudioReader> reader = openWavReader(path, error);
    ASSERT_NE(reader, nullptr) << error;
    EXPECT_EQ(reader->format().sampleRate, 48000);
    EXPECT_EQ(reader->format().channels, c.channels);
    EXPECT_EQ(reader->format().frames, 777);
    EXPECT_EQ(reader->format().encoding, c.encoding);
    // Two frames more than the file holds, so that the last call of the loop, made when got is
    // already 777, still indexes an element of the vector.
    std::vector<float> mine(theirs.samples.size() + 2 * static_cast<size_t>(c.channels));
    int64_t got = 0, n;
    // The 777 frames come in blocks of at most 100. The loop ends at 0, the end of the sound, and
    // also at a negative count, which is why n is checked afterwards.
    while ((n = reader->read(&mine[static_cast<size_t>(got * c.channels)], 100, error)) > 0) {
      got += n;
      ASSERT_LE(got, 777);
    }
    ASSERT_EQ(n, 0) << error;
    ASSERT_EQ(got, 777);
    for (size_t i = 0; i < theirs.samples.size(); ++i)
      ASSERT_TRUE(sameBits(mine[i], theirs.samples[i]))
          << "sample " << i << ": " << mine[i] << " here, " << theirs.samples[i] << " there";
  }
}

TEST(WavFile, FilesItCannotTakeAreNamedWithWhatTheyHold) {
  ScratchFolder folder;
  // A failed ASSERT in here leaves only the lambda, not the test, which goes on to the next file.
  auto libsndfileWrites = [&](const std::string& name, int format, int channels, int frames) {
    SF_INFO info = {};
    info.samplerate = 8000;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(folder.path(name).c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> silence(static_cast<size_t>(frames * channels), 0.0f);
    sf_writef_float(file, silence.data(), frames);
    sf_close(file);
  };
  libsndfileWrites("u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 10);
  libsndfileWrites("three.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 10);
  libsndfileWrites("double.wav", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 10);
  libsndfileWrites("aiff.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 10);
  writeText(folder.path("short.txt"), "RIFF");
  writeText(folder.path("text.txt"), "not a sound, but long enough");
  // A header that promises a second of audio, and a frame and a half of it.
  libsndfileWrites("cut.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 8000);
  std::string cut = readFile(folder.path("cut.wav"));
  // 8000 frames of two 16-bit samples are 32000 bytes. Taking them off and leaving 6 keeps one
  // whole frame of 4 bytes and half of the next, under a header that still promises 8000.
  cut.resize(cut.size() - 8000 * 4 + 6);
  writeText(folder.path("cut.wav"), cut);

  struct Case {
    const char* name;
    const char* message;  // empty: read, with frames frames
    int64_t frames;
  };
  // A cut file is read, not refused: its length is the one whole frame present, neither the 8000
  // promised nor a count that takes in the half.
  const Case cases[] = {
      {"missing.wav", "cannot read '", 0},
      {"u8.wav", "it holds 8-bit PCM; this reader takes 16-, 24- and 32-bit PCM and 32-bit float", 0},
      {"three.wav", "", 10},
      {"double.wav", "it holds 64-bit float", 0},
      {"aiff.aiff", "it is not a WAV file", 0},
      {"short.txt", "it is too short to be a WAV file", 0},
      {"text.txt", "it is not a WAV file", 0},
      {"cut.wav", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    std::unique_ptr<AudioReader> reader = openWavReader(folder.path(c.name), error);
    if (*c.message) {
      EXPECT_EQ(reader, nullptr);
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
      // rfind() from position 0 can match only at the start, so this demands that the message
      // begin with the path as given.
      EXPECT_EQ(error.rfind("cannot read '" + folder.path(c.name) + "': ", 0), 0u) << error;
      continue;
    }
    ASSERT_NE(reader, nullptr) << error;
    EXPECT_EQ(reader->format().frames, c.frames);
    // Asked for more than it holds, it reads what there is.
    std::vector<float> frames(static_cast<size_t>((c.frames + 1) * reader->format().channels));
    EXPECT_EQ(reader->read(frames.data(), c.frames + 1, error), c.frames);
    // Once the end is reached, a further read gives 0 again rather than an error.
    EXPECT_EQ(reader->read(frames.data(), 1, error), 0);
  }
}
