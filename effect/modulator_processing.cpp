// The effect's sound. Each block reads the current program once, derives the
// phase increment and two gains, then hands the sample loop to the fastest
// instruction-set path, all of which give the same bits.
#include "effect/modulator_effect.h"

#include "effect/modulation_kernel.h"
#include "effect/phase_count.h"
#include "effect/shapes.h"
#include "effect/wave_tables.h"
#include "host/time_info.h"

#include <cstring>

// At no lead the right channel reads the shape's own table.
void ModulatorEffect::keepRightTable() {
  if (!block.rightLead) {
    block.rightTable = block.table;
    return;
  }
  if (rightTableSource != block.table || rightTableLead != block.rightLead) {
    rotateWaveTable(block.table, block.rightLead, rightTable);
    rightTableSource = block.table;
    rightTableLead = block.rightLead;
  }
  block.rightTable = rightTable.values;
}

inline void ModulatorEffect::beginBlock() {
  // Program 0 for an index out of range, without a branch that would make
  // each value's place a register of its own.
  const int32_t current = currentProgram.load(std::memory_order_relaxed);
  const int32_t program = current & -static_cast<int32_t>(static_cast<uint32_t>(current) < modulatorProgramCount);
  float values[modulatorParameterCount];
  readProgram(program, values);
  if (std::memcmp(values, gainAndTableValues, sizeof values) != 0) {
    setUpBlock(values, false);
    return;
  }
  // The rate getSampleRate answers, read without a call.
  if (!oscillator.keepsFreeRunAt(static_cast<double>(sampleRate))) setUpBlock(values, true);
}

bool ModulatorEffect::takeGainsAndTable(const float* values) {
  const float in = values[PARAM_INPUT_LEVEL];
  const float depthValue = values[PARAM_DEPTH];
  const float out = values[PARAM_OUTPUT_LEVEL];
  const float mix = values[PARAM_MIX_LEVEL];
  const double depthFactor =
      static_cast<double>(1.9f) * static_cast<double>(depthValue) + static_cast<double>(0.1f);
  const double dryShare = 1.0 - static_cast<double>(mix);
  dryGain = static_cast<float>(dryShare * static_cast<double>(out) * static_cast<double>(in));
  wetGain = static_cast<float>(static_cast<double>(mix) * static_cast<double>(out) * depthFactor *
                               static_cast<double>(in));
  std::memcpy(gainAndTableValues, values, sizeof gainAndTableValues);
  const float* table = shapeOf(values[PARAM_WAVEFORM]).table->values;
  const bool newTable = table != block.table;
  block.table = table;
  return newTable;
}

void ModulatorEffect::setUpBlock(const float* values, bool valuesKept) {
  const bool syncOn = isSwitchOn(values[PARAM_SYNC]);
  TimeFacts songTime;  // none while Sync is off: the oscillator runs free
  if (syncOn) songTime = readTimeInfo(queryTimeInfo(TIME_POSITION_VALID | TIME_TEMPO_VALID));
  const bool phasesSet = oscillator.setUpBlock(values[PARAM_SPEED], values[PARAM_MONO_STEREO], syncOn, songTime,
                                               static_cast<double>(sampleRate));
  const bool newTable = !valuesKept && takeGainsAndTable(values);
  // The right channel's table changes only with the lead or the shape.
  if (phasesSet || newTable) {
    block.rightLead = oscillator.rightLead();
    keepRightTable();
  }
}

template <bool accumulate>
void ModulatorEffect::runBlock(float** inputs, float** outputs, int32_t sampleFrames) {
  beginBlock();
  if (sampleFrames <= 0 || !inputs || !outputs || !inputs[0] || !inputs[1] || !outputs[0] ||
      !outputs[1])
    return;

  block.inputs[0] = inputs[0];
  block.inputs[1] = inputs[1];
  block.outputs[0] = outputs[0];
  block.outputs[1] = outputs[1];
  block.frames = sampleFrames;
  block.phase = oscillator.leftPhase();
  block.offset = antiDenormalOffset;
  block.dryGain = static_cast<double>(dryGain);
  block.wetGain = static_cast<double>(wetGain);
  const PrecomputedGains::Ready gains =
      precomputedGains.prepare(block.table, block.rightTable, block.rightLead, block.dryGain, block.wetGain,
                               PrecomputedGains::budgetFor(sampleFrames));
  block.gains = gains.left;
  block.rightGains = gains.right;

  const ModulationKernels& kernels = activeModulationKernels();
  const uint64_t next = (accumulate ? kernels.accumulate : kernels.overwrite)(block);

  // The last frame's reads; the rotated table holds the right one at the
  // left's index.
  const uint64_t increment = oscillator.increment();
  const uint64_t last = next >= increment ? next - increment : next + phaseCycle - increment;
  leftGain = block.table[tableIndexOf(last)];
  rightGain = block.rightTable[tableIndexOf(last)];
  if (sampleFrames % 2) antiDenormalOffset = -antiDenormalOffset;
  oscillator.endBlock(next, block.rightLead);
}

void ModulatorEffect::process(float** inputs, float** outputs, int32_t sampleFrames) {
  runBlock<true>(inputs, outputs, sampleFrames);
}

void ModulatorEffect::processOverwrite(float** inputs, float** outputs, int32_t sampleFrames) {
  runBlock<false>(inputs, outputs, sampleFrames);
}
