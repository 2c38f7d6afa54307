// The effect's sound. Each block reads the current program once, derives the
// phase increment and two gains, then runs a loop whose only branches are the
// phase wraps; the shape is chosen by picking its table before the loop.
#include "effect/modulator_effect.h"

#include "effect/note_divisions.h"
#include "effect/shape_codes.h"
#include "effect/wave_tables.h"
#include "host/time_info.h"

#include <cmath>

struct ModulatorEffect::BlockSetup {
  const float* table;
  float dryGain;
  float wetGain;
};

namespace {
constexpr float cycle = static_cast<float>(waveTableCycle);

// Keeps the increment a step forward of less than one cycle, which is what
// a single wrap per sample relies on. Ordinary settings never get here: only
// rates a host could not mean (negative speeds, tiny sample rates, tempi
// beyond reason) are moved by whole cycles, which reads the same points.
float reducedIncrement(double increment) {
  if (!std::isfinite(increment)) return 0.0f;
  if (increment >= 0.0 && increment < cycle) return static_cast<float>(increment);
  double r = std::fmod(increment, static_cast<double>(cycle));
  if (r < 0.0) r += cycle;
  float f = static_cast<float>(r);
  return f < cycle ? f : 0.0f;
}

// Brings a phase into 0..3600 before the loop reads it. Needed after an
// alignment to a song position before the start of the song.
float wrappedPhase(float phase) {
  if (!std::isfinite(phase)) return 0.0f;
  if (phase >= 0.0f && phase < 2.0f * cycle) return phase;
  double r = std::fmod(static_cast<double>(phase), static_cast<double>(cycle));
  if (r < 0.0) r += cycle;
  float f = static_cast<float>(r);
  return f < cycle ? f : 0.0f;
}
}  // namespace

ModulatorEffect::BlockSetup ModulatorEffect::beginBlock() {
  int32_t program = currentProgram.load(std::memory_order_relaxed);
  if (program < 0 || program >= programCount) program = 0;
  const float in = inputLevel[program].load(std::memory_order_relaxed);
  const float depthValue = depth[program].load(std::memory_order_relaxed);
  const float out = outputLevel[program].load(std::memory_order_relaxed);
  const float ms = monoStereo[program].load(std::memory_order_relaxed);
  const float mix = mixLevel[program].load(std::memory_order_relaxed);
  const float speedValue = speed[program].load(std::memory_order_relaxed);
  const float syncValue = sync[program].load(std::memory_order_relaxed);
  const float waveFormValue = waveForm[program].load(std::memory_order_relaxed);

  const double depthFactor =
      static_cast<double>(1.9f) * static_cast<double>(depthValue) + static_cast<double>(0.1f);
  const double dryShare = 1.0 - static_cast<double>(mix);
  const double rate = static_cast<double>(getSampleRate());

  bool synchronised = false;
  if (isSwitchOn(syncValue)) {
    TimeFacts time = readTimeInfo(queryTimeInfo(TIME_POSITION_VALID | TIME_TEMPO_VALID));
    if ((time.timeFlags & TIME_TEMPO_VALID) && (time.timeFlags & TIME_POSITION_VALID)) {
      const double beats = static_cast<double>(noteDivisions[noteIndexOf(speedValue)].beats);
      if ((time.timeFlags & TIME_TRANSPORT_CHANGED) || resyncPending ||
          lastSongPosition > time.quarterNotePosition) {
        double x = time.quarterNotePosition / beats;
        leftPhase = static_cast<float>((x - std::trunc(x)) * static_cast<double>(cycle));
        lastMonoStereo = -1.0f;
        resyncPending = false;
      }
      lastSongPosition = time.quarterNotePosition;
      phaseIncrement = reducedIncrement((time.tempo * 60.0) / (rate * beats));
      synchronised = true;
    }
  }
  if (!synchronised)
    phaseIncrement = reducedIncrement((static_cast<double>(cycle) / rate) * speedInHertz(speedValue));

  leftPhase = wrappedPhase(leftPhase);
  if (lastMonoStereo != ms) {
    lastMonoStereo = ms;
    rightPhase = isSwitchOn(ms) ? leftPhase + 900.0f : leftPhase;
  }
  rightPhase = wrappedPhase(rightPhase);

  BlockSetup setup;
  setup.table = waveTableFor(shapeCodeOf(waveFormValue)).values;
  setup.dryGain = static_cast<float>(dryShare * static_cast<double>(out) * static_cast<double>(in));
  setup.wetGain = static_cast<float>(static_cast<double>(mix) * static_cast<double>(out) *
                                     depthFactor * static_cast<double>(in));
  return setup;
}

template <bool accumulate>
void ModulatorEffect::runBlock(float** inputs, float** outputs, int32_t sampleFrames) {
  const BlockSetup setup = beginBlock();
  if (sampleFrames <= 0 || !inputs || !outputs || !inputs[0] || !inputs[1] || !outputs[0] ||
      !outputs[1])
    return;

  const float* inLeft = inputs[0];
  const float* inRight = inputs[1];
  float* outLeft = outputs[0];
  float* outRight = outputs[1];
  const float* table = setup.table;
  const double dry = setup.dryGain;
  const double wet = setup.wetGain;
  const float increment = phaseIncrement;
  float offset = antiDenormalOffset;
  float lp = leftPhase;
  float rp = rightPhase;
  float lg = leftGain;
  float rg = rightGain;

  for (int32_t k = 0; k < sampleFrames; ++k) {
    const float l = inLeft[k] + offset;
    const float r = inRight[k] + offset;
    offset = -offset;
    if (lp >= cycle) lp -= cycle;
    if (rp >= cycle) rp -= cycle;
    lg = table[static_cast<int32_t>(lp)];
    rg = table[static_cast<int32_t>(rp)];
    lp += increment;
    rp += increment;
    const float leftResult = static_cast<float>(static_cast<double>(l) * (dry + wet * lg));
    const float rightResult = static_cast<float>(static_cast<double>(r) * (dry + wet * rg));
    if (accumulate) {
      outLeft[k] += leftResult;
      outRight[k] += rightResult;
    } else {
      outLeft[k] = leftResult;
      outRight[k] = rightResult;
    }
  }

  antiDenormalOffset = offset;
  leftPhase = lp;
  rightPhase = rp;
  leftGain = lg;
  rightGain = rg;
}

void ModulatorEffect::process(float** inputs, float** outputs, int32_t sampleFrames) {
  runBlock<true>(inputs, outputs, sampleFrames);
}

void ModulatorEffect::processOverwrite(float** inputs, float** outputs, int32_t sampleFrames) {
  runBlock<false>(inputs, outputs, sampleFrames);
}
