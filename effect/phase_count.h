// The oscillator's phase as an exact count: one table step is 2^32 units,
// so a cycle is 3600 * 2^32 units and the table index is the count's upper
// half. Counts add without rounding, so an oscillator aligned to the song
// stays with it for as long as the song plays, free-running cycles keep
// their length at any sample rate, and the right channel stays exactly a
// quarter cycle ahead of the left. Only the increment and an alignment are
// rounded, each once, to the nearest unit.
#pragma once

#include "effect/wave_tables.h"

#include <cstdint>

constexpr int phaseFractionBits = 32;
constexpr uint64_t phaseUnitsPerStep = uint64_t{1} << phaseFractionBits;
constexpr uint64_t phaseCycle = static_cast<uint64_t>(waveTableCycle) * phaseUnitsPerStep;

// A phase or an increment given in table steps, as a count below one cycle:
// reduced modulo the cycle (so a negative value counts back from its end),
// then rounded to the nearest unit. A value that is not finite gives 0.
uint64_t phaseCountOf(double steps);

// The table index a count reads: its whole steps.
constexpr int32_t tableIndexOf(uint64_t count) {
  return static_cast<int32_t>(count >> phaseFractionBits);
}

// The part of a step a count holds beyond its whole steps.
constexpr uint32_t phaseFractionOf(uint64_t count) { return static_cast<uint32_t>(count); }

// The count of whole steps and a fraction, the inverse of the two above.
constexpr uint64_t phaseCountOfParts(int32_t whole, uint32_t fraction) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(whole)) << phaseFractionBits) | fraction;
}

// One advance with the single wrap the loop makes: both operands are below a
// cycle, so one subtraction brings the sum back into it.
constexpr uint64_t advancedPhase(uint64_t count, uint64_t increment) {
  const uint64_t sum = count + increment;
  return sum >= phaseCycle ? sum - phaseCycle : sum;
}

// A count moved on by whole steps, 0..3599.
constexpr uint64_t phaseAhead(uint64_t count, int32_t steps) {
  return advancedPhase(count, static_cast<uint64_t>(steps) << phaseFractionBits);
}
