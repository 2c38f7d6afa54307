// WAV files read and written without a library: PCM of 16, 24 or 32 bits
// and 32-bit float, at any rate, in the RIFF container or its 64-bit form
// RF64 (with or without the extensible format header); read with any number
// of channels, written mono or stereo. Anything else is refused with a
// message that says what the file holds.
#pragma once

#include "tools/plxhost/audio/audio_file.h"

#include <cstdint>
#include <memory>
#include <string>

// The frames a reader announces are those the file holds, even where its
// header promises more.
std::unique_ptr<AudioReader> openWavReader(const std::string& path, std::string& error);

// The most a plain WAV file's RIFF size can count.
constexpr uint64_t wavPlainLimit = 0xFFFFFFFFu;

// Refuses more than two channels and a rate outside 1 to 2^31 - 1. A file
// whose RIFF size would pass plainLimit is written as RF64 (the tests give
// a small limit, to see one written without gigabytes of samples).
std::unique_ptr<AudioWriter> createWavWriter(const std::string& path, int sampleRate,
                                             int channels, SampleFormat format,
                                             std::string& error,
                                             uint64_t plainLimit = wavPlainLimit);
