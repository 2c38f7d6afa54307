// Audio files on Windows, where libsndfile is not at hand: the WAV reader
// and writer of plxhost's own.
#include "tools/plxhost/audio/audio_file.h"

#include "tools/plxhost/audio/wav_file.h"

bool writesFlac() { return false; }

std::unique_ptr<AudioReader> openAudioReader(const std::string& path, std::string& error) {
  return openWavReader(path, error);
}

std::unique_ptr<AudioWriter> createAudioWriter(const std::string& path, int sampleRate,
                                               int channels, SampleFormat format,
                                               Container, std::string& error) {
  // Only WAV: chooseContainer refuses anything else here.
  return createWavWriter(path, sampleRate, channels, format, error);
}
