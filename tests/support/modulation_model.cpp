/*
 * Each block's settings become two gains, a wave table and a phase step; each sample is then
 * multiplied by the dry gain plus the wet gain times its channel's table value. The step comes
 * from the host's tempo when sync applies, otherwise from speed as a frequency. Phases, the
 * offset's sign and the last song position carry over between calls, so blocks must come in
 * playing order.
 */
#include "tests/support/modulation_model.h"

#include "effect/note_divisions.h"
#include "effect/wave_tables.h"

#include <cmath>

namespace {
const double unitsPerStep = 4294967296.0;  // 2^32
const uint64_t cycleUnits = uint64_t{3600} << 32;

// Steps to a count within the cycle, rounded to the nearest unit.
uint64_t toCount(double steps) {
  // Casting NaN or infinity to an integer is undefined, so both become count 0.
  if (std::isnan(steps) || std::isinf(steps)) return 0;
  double r = std::fmod(steps, 3600.0);
  if (r < 0.0) r += 3600.0;
  uint64_t units = static_cast<uint64_t>(std::floor(r * unitsPerStep + 0.5));
  // Rounding can reach a whole cycle: -1e-20 plus 3600 is exactly 3600.0, which must become 0 to
  // stay inside the table.
  return units % cycleUnits;
}

const float* tableOf(float waveForm) {
  const double k = 4.0 * static_cast<double>(waveForm);
  // The range is tested before the cast, and NaN fails it: 0.3 gives k 1.2 and the square table,
  // 1.0 gives k 4.0 and the triangle.
  const int code = (k > -1.0 && k < 4.0) ? 1000 + static_cast<int>(k) : 1004;
  switch (code) {
    case 1000: return raisedCosineTable.values;
    case 1001: return squareTable.values;
    case 1002: return risingSawTable.values;
    case 1003: return fallingSawTable.values;
    default: return triangleTable.values;
  }
}

int noteOf(float speed) {
  const double x = 17.0 * static_cast<double>(speed) + 0.5;
  if (std::isnan(x) || x < 0.0) return 0;
  return x > 17.0 ? 17 : static_cast<int>(x);
}
}  // namespace

void ModulationModel::resume() {
  increment = 0;
  leftPhase = 0;
  rightPhase = 0;
  lastMonoStereo = 0.0f;
  resync = true;
}

void ModulationModel::process(const ModelValues& v, float sampleRate, const TimeFacts* time,
                              const float* const* inputs, float* const* outputs, int32_t frames,
                              bool accumulate) {
  const double depthFactor = static_cast<double>(1.9f) * v.depth + static_cast<double>(0.1f);
  const double rate = sampleRate;

  bool synchronised = false;
  if (v.sync > 0.5f && time && (time->timeFlags & 0x400) && (time->timeFlags & 0x200)) {
    const double beats = noteDivisions[noteOf(v.speed)].beats;
    // Only these events take the phase from the song position, where 2.5 with beats of 1 gives
    // step 1800; otherwise it runs on by increment.
    if ((time->timeFlags & 0x1) || resync || lastSongPosition > time->quarterNotePosition) {
      const double x = time->quarterNotePosition / beats;
      leftPhase = toCount((x - std::trunc(x)) * 3600.0);
      // Differs from a setting between 0 and 1, so the right phase is derived again below from the
      // new left one.
      lastMonoStereo = -1.0f;
      resync = false;
    }
    lastSongPosition = time->quarterNotePosition;
    // At tempo 120, rate 44100 and beats of 1 this is 7200 / 44100 steps a sample, a cycle of
    // 22050 samples.
    increment = toCount((time->tempo * 60.0) / (rate * beats));
    synchronised = true;
  }
  if (!synchronised) {
    const double hertz = static_cast<double>(49.99f) * v.speed + static_cast<double>(0.01f);
    increment = toCount((3600.0 / rate) * hertz);
  }
  if (lastMonoStereo != v.monoStereo) {
    lastMonoStereo = v.monoStereo;
    rightPhase = v.monoStereo > 0.5f ? (leftPhase + (uint64_t{900} << 32)) % cycleUnits : leftPhase;
  }
  const float dry = static_cast<float>((1.0 - v.mixLevel) * v.outputLevel * v.inputLevel);
  const float wet = static_cast<float>(static_cast<double>(v.mixLevel) * v.outputLevel * depthFactor *
                                       v.inputLevel);
  const float* table = tableOf(v.waveForm);

  for (int32_t k = 0; k < frames; ++k) {
    const float l = inputs[0][k] + offset;
    const float r = inputs[1][k] + offset;
    offset = -offset;
    // One subtraction is enough, since the phase before the last step and the increment are both
    // below a cycle.
    if (leftPhase >= cycleUnits) leftPhase -= cycleUnits;
    if (rightPhase >= cycleUnits) rightPhase -= cycleUnits;
    const float leftGain = table[leftPhase >> 32];
    const float rightGain = table[rightPhase >> 32];
    leftPhase += increment;
    rightPhase += increment;
    const float leftResult = static_cast<float>(static_cast<double>(l) * (dry + static_cast<double>(wet) * leftGain));
    const float rightResult = static_cast<float>(static_cast<double>(r) * (dry + static_cast<double>(wet) * rightGain));
    if (accumulate) {
      outputs[0][k] += leftResult;
      outputs[1][k] += rightResult;
    } else {
      outputs[0][k] = leftResult;
      outputs[1][k] = rightResult;
    }
  }
}
