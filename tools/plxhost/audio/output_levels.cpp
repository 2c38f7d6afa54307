/*
 * Gathers the peak, the clipped samples and the non-finite ones block by block, then puts them
 * into words. The totals build up across calls to add(), so a summary covers every block added so
 * far.
 */
#include "tools/plxhost/audio/output_levels.h"

#include <cmath>
#include <cstdio>

void OutputLevels::add(const float* interleaved, int64_t count, int channels,
                       int64_t firstFrame) {
  for (int64_t i = 0; i < count; ++i) {
    const double sample = static_cast<double>(interleaved[i]);
    if (!std::isfinite(sample)) {
      // Counted in frames, not samples: with two channels, i = 5 in a block starting at frame 100
      // gives frame 102.
      if (firstNonFinite < 0) firstNonFinite = firstFrame + i / channels;
      ++nonFiniteCount;
      continue;
    }
    const double magnitude = std::fabs(sample);
    if (magnitude > peak) peak = magnitude;
    // Full scale itself is the last step a PCM file holds.
    if (magnitude > 1.0) ++clipped;
  }
  // Non-finite samples are included, so they are part of the total that the clipped percentage
  // divides by.
  samples += count;
}

bool OutputLevels::notable() const { return peak > 1.0 || nonFiniteCount > 0; }

std::string OutputLevels::summary(SampleFormat format) const {
  char text[256];
  // A zero peak has no logarithm; otherwise 0.5 reads -6.0 dBFS and 2.0 reads +6.0.
  if (peak <= 0.0)
    std::snprintf(text, sizeof text, "silent");
  else
    std::snprintf(text, sizeof text, "peak %+.1f dBFS", 20.0 * std::log10(peak));
  std::string line = text;
  if (format == SampleFormat::Float32) {
    if (peak > 1.0) line += ", above full scale: kept in this float file, clipped by a PCM one";
  } else if (clipped == 0) {
    line += ", no samples clipped";
  } else {
    std::snprintf(text, sizeof text, ", %lld of %lld samples (%.1f %%) clipped to full scale",
                  static_cast<long long>(clipped), static_cast<long long>(samples),
                  100.0 * static_cast<double>(clipped) / static_cast<double>(samples));
    line += text;
  }
  if (nonFiniteCount > 0)
    line += ", " + std::to_string(nonFiniteCount) + " samples infinite or not a number";
  return line;
}
