// What a user needs to know of a rendered sound: its peak, the samples a
// PCM file clips, and samples that are not numbers at all.
#pragma once

#include "tools/plxhost/audio/audio_file.h"

#include <cstdint>
#include <string>

class OutputLevels {
 public:
  // Interleaved samples, the first of them at frame firstFrame.
  void add(const float* samples, int64_t count, int channels, int64_t firstFrame);

  int64_t nonFinite() const { return nonFiniteCount; }
  int64_t firstNonFiniteFrame() const { return firstNonFinite; }

  // "peak -0.9 dBFS, no samples clipped", "peak +6.0 dBFS, 14112 of 70560
  // samples (20.0 %) clipped", and for float "peak +6.0 dBFS, above full
  // scale: kept in this float file, clipped by a PCM one".
  std::string summary(SampleFormat format) const;
  // Whether the summary says something the user should hear even when quiet.
  bool notable() const;

 private:
  double peak = 0.0;  // of the finite samples
  int64_t samples = 0, clipped = 0, nonFiniteCount = 0, firstNonFinite = -1;
};
