// Sound files in the tests on Windows, through plxhost's own WAV reader and
// writer (checked against libsndfile by the native tests).
#include "tools/plxhost/tests/test_files.h"

#include "tools/plxhost/audio/wav_file.h"

#include <gtest/gtest.h>

void writeSound(const std::string& path, const Sound& sound, SampleFormat format) {
  std::string error;
  // The plain limit is left at its default, unlike in the tests that force RF64.
  std::unique_ptr<AudioWriter> writer =
      createWavWriter(path, sound.sampleRate, sound.channels, format, error);
  ASSERT_NE(writer, nullptr) << error;
  // The whole sound goes out in a single write, and a failure at any step leaves the function at
  // once, before finish().
  ASSERT_TRUE(writer->write(sound.samples.data(), sound.frames(), error)) << error;
  ASSERT_TRUE(writer->finish(error)) << error;
}

Sound readSound(const std::string& path) {
  Sound sound;
  std::string error;
  std::unique_ptr<AudioReader> reader = openWavReader(path, error);
  // The reader's own error text is reported, and the caller goes on with an empty Sound.
  if (!reader) {
    ADD_FAILURE() << error;
    return sound;
  }
  const AudioFormat& format = reader->format();
  sound.sampleRate = format.sampleRate;
  sound.channels = format.channels;
  sound.encoding = format.encoding;
  sound.samples.resize(static_cast<size_t>(format.frames * format.channels));
  // One call must deliver every frame the format announced; fewer is a failure.
  EXPECT_EQ(reader->read(sound.samples.data(), format.frames, error), format.frames) << error;
  return sound;
}
