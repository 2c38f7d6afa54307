// The modulation's oscillator: the two channels' phases, the increment they
// advance by each frame, free-running or locked to the host's song, and what
// a block keeps of the increments the blocks before it made. The phases and
// the increment are exact counts (effect/phase_count.h).
#pragma once

#include "effect/modulation_kernel.h"
#include "effect/note_divisions.h"
#include "effect/parameters.h"
#include "effect/phase_count.h"
#include "host/time_info.h"

#include <cmath>
#include <cstdint>
#include <limits>

class OscillatorState {
 public:
  // As resume leaves it: both phases and the increment 0, the phases set as
  // for mono, and the next synchronised block aligned to the song. The last
  // song position and the increments made so far stay.
  void reset() {
    left = 0;
    right = 0;
    lanes.update(0);
    rightPhaseSetFor = 0.0f;
    resyncPending = true;
    ranFreeWithSyncOff = false;
  }

  // Sets the block's increment: from the host's tempo and the note length
  // Speed selects when Sync is on and the host gave tempo and position,
  // from Speed in hertz otherwise. Aligns the left phase to the song after
  // a reset, when the host says its transport changed or when playback went
  // back, and sets the right phase from the left when Mono/Stereo is
  // another than it was set for. Answers whether a phase was set other than
  // by advancing.
  bool setUpBlock(float speed, float monoStereo, bool syncOn, const TimeFacts& songTime, double sampleRate);

  // Whether a block with the last block's values at this rate has nothing
  // to set up: the last ran free because Sync was off (a block that asked
  // the host for its time must ask again), at this rate.
  bool keepsFreeRunAt(double sampleRate) const {
    return ranFreeWithSyncOff && sampleRate == freeIncrement.rate;
  }

  // Whole steps the right channel reads ahead of the left, 0..3599. Between
  // the moments setUpBlock answers true for, both phases advance by the
  // same increment, so the lead stays.
  int32_t rightLead() const { return tableIndexOf(right >= left ? right - left : right + phaseCycle - left); }

  uint64_t leftPhase() const { return left; }
  uint64_t increment() const { return lanes.increment; }
  // The increment's multiples, for the sample loop's lanes.
  const LaneOffsets& laneOffsets() const { return lanes; }

  // After a block whose left phase ran on to next: the right keeps its lead.
  void endBlock(uint64_t next, int32_t lead) {
    left = next;
    right = phaseAhead(next, lead);
  }

 private:
  uint64_t left = 0;
  uint64_t right = 0;
  LaneOffsets lanes;  // holds the block's increment
  // The Mono/Stereo value the right phase was last set from the left for;
  // -1 after an alignment, so that the next block sets it again.
  float rightPhaseSetFor = 0.0f;

  // The next synchronised block aligns the left phase to the song.
  bool resyncPending = true;
  // The song position of the last synchronised block, in beats: a block at
  // an earlier one aligns.
  double lastSongPosition = 0.0;

  // Each increment is made again only when what it is made of changes.
  struct FreeIncrement {
    uint64_t count = 0;
    float speed = std::numeric_limits<float>::quiet_NaN();
    double rate = 0.0;
  } freeIncrement;
  struct SyncIncrement {
    uint64_t count = 0;
    double tempo = std::numeric_limits<double>::quiet_NaN();
    double rate = 0.0;
    double beats = 0.0;
  } syncIncrement;
  bool ranFreeWithSyncOff = false;
};

// Inline, because it runs for every synchronised block, and a call of its
// own costs such a block of 32 frames half an instruction a frame.
//
// The increment and an alignment are rounded once, from double precision to
// the phase count; whatever a host sets (a negative speed, a tiny rate, an
// absurd tempo, a position before the song) lands inside one cycle.
inline bool OscillatorState::setUpBlock(float speed, float monoStereo, bool syncOn, const TimeFacts& songTime,
                                        double sampleRate) {
  const double cycle = static_cast<double>(waveTableCycle);
  bool phasesSet = false;
  uint64_t increment;
  if (syncOn && (songTime.timeFlags & TIME_TEMPO_VALID) && (songTime.timeFlags & TIME_POSITION_VALID)) {
    const double beats = static_cast<double>(noteDivisions[noteIndexOf(speed)].beats);
    if ((songTime.timeFlags & TIME_TRANSPORT_CHANGED) || resyncPending ||
        lastSongPosition > songTime.quarterNotePosition) {
      double x = songTime.quarterNotePosition / beats;
      left = phaseCountOf((x - std::trunc(x)) * cycle);
      rightPhaseSetFor = -1.0f;
      resyncPending = false;
      phasesSet = true;
    }
    lastSongPosition = songTime.quarterNotePosition;
    SyncIncrement& made = syncIncrement;
    if (songTime.tempo != made.tempo || sampleRate != made.rate || beats != made.beats) {
      made.tempo = songTime.tempo;
      made.rate = sampleRate;
      made.beats = beats;
      made.count = phaseCountOf((songTime.tempo * 60.0) / (sampleRate * beats));
    }
    increment = made.count;
  } else {
    FreeIncrement& made = freeIncrement;
    if (speed != made.speed || sampleRate != made.rate) {
      made.speed = speed;
      made.rate = sampleRate;
      made.count = phaseCountOf((cycle / sampleRate) * speedInHertz(speed));
    }
    increment = made.count;
  }
  if (lanes.increment != increment) lanes.update(increment);

  if (rightPhaseSetFor != monoStereo) {
    rightPhaseSetFor = monoStereo;
    right = isSwitchOn(monoStereo) ? phaseAhead(left, waveTableCycle / 4) : left;
    phasesSet = true;
  }
  ranFreeWithSyncOff = !syncOn;
  return phasesSet;
}

