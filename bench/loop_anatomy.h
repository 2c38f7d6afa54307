// Steps between the baseline loop and the effect's loop, to show where the
// effect's time per frame goes: the phases with the table lookups stored,
// then the gains applied in single precision (the effect forms them in
// double precision, as its results must be exact). Measured, never used by
// the plug-in.
#pragma once

#include "bench/baseline_loop.h"

#include <cstdint>

namespace bench {

__attribute__((noinline)) inline void phasesAndLookups(BaselinePhases& phases, float increment,
                                                      const float* table, float* outL, float* outR,
                                                      int32_t frames) {
  constexpr float cycle = 3600.0f;
  float lp = phases.left, rp = phases.right;
  for (int32_t k = 0; k < frames; ++k) {
    if (lp >= cycle) lp -= cycle;
    if (rp >= cycle) rp -= cycle;
    outL[k] = table[static_cast<int32_t>(lp)];
    outR[k] = table[static_cast<int32_t>(rp)];
    lp += increment;
    rp += increment;
  }
  phases.left = lp;
  phases.right = rp;
}

__attribute__((noinline)) inline void singlePrecisionGains(BaselinePhases& phases, float increment,
                                                          const float* table, const float* inL,
                                                          const float* inR, float* outL,
                                                          float* outR, float dry, float wet,
                                                          int32_t frames) {
  constexpr float cycle = 3600.0f;
  float lp = phases.left, rp = phases.right;
  float offset = 1.0e-7f;
  for (int32_t k = 0; k < frames; ++k) {
    const float l = inL[k] + offset, r = inR[k] + offset;
    offset = -offset;
    if (lp >= cycle) lp -= cycle;
    if (rp >= cycle) rp -= cycle;
    const float lg = table[static_cast<int32_t>(lp)], rg = table[static_cast<int32_t>(rp)];
    lp += increment;
    rp += increment;
    outL[k] = l * (dry + wet * lg);
    outR[k] = r * (dry + wet * rg);
  }
  phases.left = lp;
  phases.right = rp;
}

}  // namespace bench
