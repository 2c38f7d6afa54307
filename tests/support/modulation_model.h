// The effect's sound one sample at a time, written from its description and
// nothing else: the reference that every instruction-set path of the effect
// must match bit for bit. Its phases are the same exact counts (a table
// step is 2^32 units), kept here in the plainest form.
#pragma once

#include "host/time_info.h"

#include <cstdint>

struct ModelValues {
  float waveForm, depth, sync, speed, inputLevel, outputLevel, mixLevel, monoStereo;
};

class ModulationModel {
 public:
  void resume();
  // One block. `time` is the host's answer to the time-info request, null
  // for none; it is looked at only when Sync is on, as the effect asks only
  // then.
  void process(const ModelValues& v, float sampleRate, const TimeFacts* time,
               const float* const* inputs, float* const* outputs, int32_t frames, bool accumulate);

 private:
  uint64_t increment = 0;
  uint64_t leftPhase = 0;
  uint64_t rightPhase = 0;
  float lastMonoStereo = 0.0f;
  float offset = 1.0e-7f;
  bool resync = true;
  double lastSongPosition = 0.0;
};
