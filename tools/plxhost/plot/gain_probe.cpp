/*
 * Measures an effect's gain by feeding it a constant level and dividing its output by that level,
 * then gathers the gain of each frame into a fixed number of columns. The probe must be started
 * before it measures, and a block may not be longer than the size it was started with. The trace
 * keeps the least, greatest and last gain of each column, so short peaks survive however many
 * frames share it.
 */
#include "tools/plxhost/plot/gain_probe.h"

#include <cmath>

void GainProbe::start(float sampleRate, int32_t blockSize, const Transport& transport) {
  // Sized for the largest block, as measure passes this buffer as both inputs.
  constant.assign(static_cast<size_t>(blockSize), probeLevel);
  effect.start(sampleRate, blockSize, transport);
}

void GainProbe::measure(int32_t frames, float* leftGain, float* rightGain, bool accumulate) {
  effect.process(constant.data(), constant.data(), leftGain, rightGain, frames, accumulate);
  for (int32_t k = 0; k < frames; ++k) {
    leftGain[k] /= probeLevel;
    rightGain[k] /= probeLevel;
  }
}

// At least one frame and one column are kept, so the divisions in add are defined. right takes its
// size from left, which must therefore be declared first.
GainTrace::GainTrace(int columns, int64_t totalFrames)
    : frames(totalFrames > 0 ? totalFrames : 1),
      left(static_cast<size_t>(columns > 0 ? columns : 1)),
      right(left.size()) {}

void GainTrace::note(Column& column, float gain) {
  // A column that receives only infinite or NaN gains stays unseen.
  if (!std::isfinite(gain)) return;
  if (!column.seen) {
    column.seen = true;
    column.least = column.greatest = gain;
  } else {
    if (gain < column.least) column.least = gain;
    if (gain > column.greatest) column.greatest = gain;
  }
  column.last = gain;
}

void GainTrace::add(int64_t firstFrame, int32_t count, const float* leftGain,
                    const float* rightGain) {
  const int64_t columns = static_cast<int64_t>(left.size());
  for (int32_t k = 0; k < count; ++k) {
    int64_t frame = firstFrame + k;
    if (frame < 0 || frame >= frames) continue;
    // Every column the frame spans: one when there are more frames than
    // columns, several when there are fewer. Exact in 64 bits for any
    // length a WAV file can hold.
    const int64_t first = frame * columns / frames;
    // With 4 frames and 10 columns, frame 0 fills columns 0 to 2 and frame 1 fills 2 to 4, so no
    // column is left empty.
    const int64_t last = ((frame + 1) * columns - 1) / frames;
    for (int64_t c = first; c <= last && c < columns; ++c) {
      note(left[static_cast<size_t>(c)], leftGain[k]);
      note(right[static_cast<size_t>(c)], rightGain[k]);
    }
  }
}

// Covers both channels together; with no seen column it returns false and leaves the arguments as
// they were.
bool GainTrace::range(float& least, float& greatest) const {
  bool any = false;
  for (const std::vector<Column>* side : {&left, &right})
    for (const Column& c : *side) {
      if (!c.seen) continue;
      if (!any || c.least < least) least = c.least;
      if (!any || c.greatest > greatest) greatest = c.greatest;
      any = true;
    }
  return any;
}
