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
#include <cstring>

namespace {
constexpr int32_t quarterCycle = waveTableCycle / 4;
}  // namespace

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
  if (std::memcmp(values, keptValues, sizeof values) != 0) {
    setUpBlock(values, false);
    return;
  }
  // The rate getSampleRate answers, read without a call.
  if (!keptFree || static_cast<double>(sampleRate) != freeRate) setUpBlock(values, true);
}

bool ModulatorEffect::takeValues(const float* values) {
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
  std::memcpy(keptValues, values, sizeof keptValues);
  const float* table = shapeOf(values[PARAM_WAVEFORM]).table->values;
  const bool newTable = table != block.table;
  block.table = table;
  return newTable;
}

void ModulatorEffect::setUpBlock(const float* values, bool valuesKept) {
  const float ms = values[PARAM_MONO_STEREO];
  const float speedValue = values[PARAM_SPEED];
  const float syncValue = values[PARAM_SYNC];
  const double rate = static_cast<double>(sampleRate);
  const double cycle = static_cast<double>(waveTableCycle);

  // The increment and an alignment are rounded once, from double precision
  // to the phase count; whatever a host sets (a negative speed, a tiny rate,
  // an absurd tempo, a position before the song) lands inside one cycle.
  bool synchronised = false;
  bool phasesSet = false;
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
        phasesSet = true;
      }
      lastSongPosition = time.quarterNotePosition;
      // Kept as the free one is, while the tempo, the rate and the note stay.
      if (time.tempo != syncTempo || rate != syncRate || beats != syncBeats) {
        syncTempo = time.tempo;
        syncRate = rate;
        syncBeats = beats;
        syncIncrement = phaseCountOf((time.tempo * 60.0) / (rate * beats));
      }
      phaseIncrement = syncIncrement;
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
  if (laneOffsets.increment != phaseIncrement) laneOffsets.update(phaseIncrement);

  if (lastMonoStereo != ms) {
    lastMonoStereo = ms;
    rightPhase = isSwitchOn(ms) ? phaseAhead(leftPhase, quarterCycle) : leftPhase;
    phasesSet = true;
  }

  const bool newTable = !valuesKept && takeValues(values);

  // Between the moments above both phases advance by the same increment,
  // so the right one keeps the whole steps it led by then, and its table
  // changes only with them or with the shape.
  if (phasesSet || newTable) {
    const uint64_t lead = rightPhase >= leftPhase ? rightPhase - leftPhase : rightPhase + phaseCycle - leftPhase;
    block.rightLead = tableIndexOf(lead);
    keepRightTable();
  }
  keptFree = !isSwitchOn(syncValue);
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
  block.phase = leftPhase;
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
  const uint64_t last = next >= phaseIncrement ? next - phaseIncrement : next + phaseCycle - phaseIncrement;
  leftGain = block.table[tableIndexOf(last)];
  rightGain = block.rightTable[tableIndexOf(last)];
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
