// The built-in test signal: four bars of chords, bass and an arpeggio with a
// few harmonics each, played in time with the song so the chords change on
// its bar lines. Pads lean left and the arpeggio right, so it is stereo.
#pragma once

#include "tools/plxhost/hosting/hosted_effect.h"

#include <cstdint>

class DemoSignal {
 public:
  DemoSignal(double sampleRate, const Transport& transport);
  // Frames from firstFrame on, counted from the song's start position.
  void render(int64_t firstFrame, int32_t frames, float* left, float* right) const;

 private:
  double sampleRate;
  Transport transport;
};
