// Sound files in the tests through libsndfile: a reader and writer of its
// own, not plxhost's.
#include "tools/plxhost/tests/test_files.h"

#include <gtest/gtest.h>
#include <sndfile.h>

namespace {
std::string encodingOf(int format) {
  // The mask leaves the sample encoding and drops the container, so WAV and RF64 files give the
  // same text. The tests compare these words with those of plxhost's own reader.
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_16: return "16-bit PCM";
    case SF_FORMAT_PCM_24: return "24-bit PCM";
    case SF_FORMAT_PCM_32: return "32-bit PCM";
    case SF_FORMAT_FLOAT: return "32-bit float";
  }
  // An encoding without a name here still gives a distinct text, which a failed comparison then
  // prints.
  return "libsndfile subtype " + std::to_string(format & SF_FORMAT_SUBMASK);
}
}  // namespace

void writeSound(const std::string& path, const Sound& sound, SampleFormat format) {
  SF_INFO info = {};
  info.samplerate = sound.sampleRate;
  info.channels = sound.channels;
  const int subtype = format == SampleFormat::Pcm16   ? SF_FORMAT_PCM_16
                      : format == SampleFormat::Pcm24 ? SF_FORMAT_PCM_24
                                                      : SF_FORMAT_FLOAT;
  info.format = SF_FORMAT_WAV | subtype;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  // Counted in frames, each of them one sample for every channel.
  EXPECT_EQ(sf_writef_float(file, sound.samples.data(), sound.frames()), sound.frames());
  sf_close(file);
}

Sound readSound(const std::string& path) {
  Sound sound;
  // libsndfile wants the format field zero when it opens a file for reading.
  SF_INFO info = {};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    // ASSERT_NE() cannot be used in a function that returns a value, so the failure is recorded
    // and an empty Sound goes back.
    ADD_FAILURE() << "cannot read " << path << ": " << sf_strerror(nullptr);
    return sound;
  }
  sound.sampleRate = info.samplerate;
  sound.channels = info.channels;
  sound.encoding = encodingOf(info.format);
  sound.samples.resize(static_cast<size_t>(info.frames * info.channels));
  EXPECT_EQ(sf_readf_float(file, sound.samples.data(), info.frames), info.frames);
  sf_close(file);
  return sound;
}
