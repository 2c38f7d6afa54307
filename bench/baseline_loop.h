// The yardstick for the processing loop: the two dependent phase
// accumulations alone, with their wraps, and nothing else. Out of line and
// writing its phases back, so the compiler keeps every step.
#pragma once

#include <cstdint>

namespace bench {

struct BaselinePhases {
  float left = 0.0f;
  float right = 900.0f;
};

__attribute__((noinline)) inline void baselineLoop(BaselinePhases& phases, float increment,
                                                  int32_t frames) {
  constexpr float cycle = 3600.0f;
  float lp = phases.left;
  float rp = phases.right;
  for (int32_t k = 0; k < frames; ++k) {
    if (lp >= cycle) lp -= cycle;
    if (rp >= cycle) rp -= cycle;
    lp += increment;
    rp += increment;
  }
  phases.left = lp;
  phases.right = rp;
}

}  // namespace bench
