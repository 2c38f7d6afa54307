// Measures the gain an effect applies, frame by frame: a second instance with
// the same settings, block size and song plays a constant input, and its
// output divided by that input is the gain. The input is a power of two, so
// the division is exact, and large enough that the effect's anti-denormal
// offset vanishes below its last bit.
#pragma once

#include "tools/plxhost/hosting/hosted_effect.h"

#include <vector>

class GainProbe {
 public:
  static constexpr float probeLevel = 1024.0f;

  // The effect carries the same program and parameters as the one heard.
  explicit GainProbe(HostedEffect& effect) : effect(effect) {}
  void start(float sampleRate, int32_t blockSize, const Transport& transport);
  void measure(int32_t frames, float* leftGain, float* rightGain, bool accumulate);

 private:
  HostedEffect& effect;
  std::vector<float> constant;
};

// The gain over time, reduced to one range per plot column: each column keeps
// the least, the greatest and the last gain of the frames it shows. Gains
// that are not finite are left out.
class GainTrace {
 public:
  struct Column {
    bool seen = false;
    float least = 0.0f, greatest = 0.0f, last = 0.0f;
  };

  GainTrace(int columns, int64_t totalFrames);
  void add(int64_t firstFrame, int32_t frames, const float* leftGain, const float* rightGain);

  int columnCount() const { return static_cast<int>(left.size()); }
  int64_t totalFrames() const { return frames; }
  const std::vector<Column>& channel(int which) const { return which == 0 ? left : right; }
  // The range of every gain seen, both channels; false when none was seen.
  bool range(float& least, float& greatest) const;

 private:
  static void note(Column& column, float gain);
  int64_t frames;
  std::vector<Column> left, right;
};
