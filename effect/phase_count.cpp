#include "effect/phase_count.h"

#include <cmath>

uint64_t phaseCountOf(double steps) {
  if (!std::isfinite(steps)) return 0;
  const double cycle = static_cast<double>(waveTableCycle);
  if (steps < 0.0 || steps >= cycle) {
    steps = std::fmod(steps, cycle);
    if (steps < 0.0) steps += cycle;
  }
  // Below 2^44 units, where a double holds halves exactly: adding 0.5 and
  // truncating rounds to the nearest unit.
  const double units = steps * static_cast<double>(phaseUnitsPerStep) + 0.5;
  const uint64_t count = static_cast<uint64_t>(units);
  return count >= phaseCycle ? count - phaseCycle : count;
}
