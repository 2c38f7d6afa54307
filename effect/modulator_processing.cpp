// The effect's sound. Each block reads the current program once, derives the
// phase increment and two gains, then hands the sample loop to the fastest
// instruction-set path, all of which give the same bits.
#include "effect/modulator_effect.h"

#include "effect/modulation_kernel.h"
#include "effect/note_divisions.h"
#include "effect/phase_count.h"
#include "effect/shapes.h"
#include "effect/wave_tables.h"
#include "host/time_info.h"

#include <cmath>

struct ModulatorEffect::BlockSetup {
  const float* table;
  float dryGain;
  float wetGain;
};

namespace {
constexpr int32_t quarterCycle = waveTableCycle / 4;
}  // namespace

ModulatorEffect::BlockSetup ModulatorEffect::beginBlock() {
  int32_t program = currentProgram.load(std::memory_order_relaxed);
  if (program < 0 || program >= programCount) program = 0;
  float values[modulatorParameterCount];
  readProgram(program, values);
  const float in = values[PARAM_INPUT_LEVEL];
  const float depthValue = values[PARAM_DEPTH];
  const float out = values[PARAM_OUTPUT_LEVEL];
  const float ms = values[PARAM_MONO_STEREO];
  const float mix = values[PARAM_MIX_LEVEL];
  const float speedValue = values[PARAM_SPEED];
  const float syncValue = values[PARAM_SYNC];
  const float waveFormValue = values[PARAM_WAVEFORM];

  const double depthFactor =
      static_cast<double>(1.9f) * static_cast<double>(depthValue) + static_cast<double>(0.1f);
  const double dryShare = 1.0 - static_cast<double>(mix);
  const double rate = static_cast<double>(getSampleRate());
  const double cycle = static_cast<double>(waveTableCycle);

  // The increment and an alignment are rounded once, from double precision
  // to the phase count; whatever a host sets (a negative speed, a tiny rate,
  // an absurd tempo, a position before the song) lands inside one cycle.
  bool synchronised = false;
  if (isSwitchOn(syncValue)) {
    TimeFacts time = readTimeInfo(queryTimeInfo(TIME_POSITION_VALID | TIME_TEMPO_VALID));
    if ((time.timeFlags & TIME_TEMPO_VALID) && (time.timeFlags & TIME_POSITION_VALID)) {
      const double beats = static_cast<double>(noteDivisions[noteIndexOf(speedValue)].beats);
      if ((time.timeFlags & TIME_TRANSPORT_CHANGED) || resyncPending ||
          lastSongPosition > time.quarterNotePosition) {
        double x = time.quarterNotePosition / beats;
        leftPhase = phaseCountOf((x - std::trunc(x)) * cycle);
        lastMonoStereo = -1.0f;
        resyncPending = false;
      }
      lastSongPosition = time.quarterNotePosition;
      phaseIncrement = phaseCountOf((time.tempo * 60.0) / (rate * beats));
      synchronised = true;
    }
  }
  if (!synchronised) {
    // A free increment depends on the speed and the rate alone, so a block
    // that has the previous one's keeps its increment.
    if (speedValue != freeSpeed || rate != freeRate) {
      freeSpeed = speedValue;
      freeRate = rate;
      freeIncrement = phaseCountOf((cycle / rate) * speedInHertz(speedValue));
    }
    phaseIncrement = freeIncrement;
  }

  if (lastMonoStereo != ms) {
    lastMonoStereo = ms;
    rightPhase = isSwitchOn(ms) ? phaseAhead(leftPhase, quarterCycle) : leftPhase;
  }

  BlockSetup setup;
  setup.table = shapeOf(waveFormValue).table->values;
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

  ModulationBlock block;
  block.inputs[0] = inputs[0];
  block.inputs[1] = inputs[1];
  block.outputs[0] = outputs[0];
  block.outputs[1] = outputs[1];
  block.frames = sampleFrames;
  block.table = setup.table;
  block.dryGain = static_cast<double>(setup.dryGain);
  block.wetGain = static_cast<double>(setup.wetGain);
  block.phase = leftPhase;
  if (laneOffsets.increment != phaseIncrement) laneOffsets.update(phaseIncrement);
  block.lanes = &laneOffsets;
  // Both phases advance by the same increment, so the right one leads by
  // the whole steps it was given when it was last set from the left.
  const uint64_t lead = rightPhase >= leftPhase ? rightPhase - leftPhase
                                                : rightPhase + phaseCycle - leftPhase;
  block.rightLead = tableIndexOf(lead);
  if (block.rightLead && (rightTableSource != setup.table || rightTableLead != block.rightLead)) {
    rotateWaveTable(setup.table, block.rightLead, rightTable);
    rightTableSource = setup.table;
    rightTableLead = block.rightLead;
  }
  block.rightTable = rightTable.values;
  block.offset = antiDenormalOffset;
  // One entry a frame: a block pays for building no more than its frames.
  const PrecomputedGains::Ready gains = precomputedGains.prepare(setup.table, rightTable.values, block.rightLead,
                                                                 block.dryGain, block.wetGain, sampleFrames);
  block.gains = gains.left;
  block.rightGains = gains.right;

  const ModulationKernels& kernels = activeModulationKernels();
  const uint64_t next = (accumulate ? kernels.accumulate : kernels.overwrite)(block);

  const uint64_t last = next >= phaseIncrement ? next - phaseIncrement : next + phaseCycle - phaseIncrement;
  leftGain = setup.table[tableIndexOf(last)];
  rightGain = setup.table[tableIndexOf(phaseAhead(last, block.rightLead))];
  if (sampleFrames % 2) antiDenormalOffset = -antiDenormalOffset;
  leftPhase = next;
  rightPhase = phaseAhead(next, block.rightLead);
}

void ModulatorEffect::process(float** inputs, float** outputs, int32_t sampleFrames) {
  runBlock<true>(inputs, outputs, sampleFrames);
}

void ModulatorEffect::processOverwrite(float** inputs, float** outputs, int32_t sampleFrames) {
  runBlock<false>(inputs, outputs, sampleFrames);
}
