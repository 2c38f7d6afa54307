// The effect's parameter indices; the editor's controls carry the same
// numbers as their tags.
#pragma once

#include <cstdint>

enum : int32_t {
  PARAM_WAVEFORM = 0,
  PARAM_DEPTH = 1,
  PARAM_SYNC = 2,
  PARAM_SPEED = 3,
  PARAM_INPUT_LEVEL = 4,
  PARAM_OUTPUT_LEVEL = 5,
  PARAM_MIX_LEVEL = 6,
  PARAM_MONO_STEREO = 7,
};

constexpr int32_t modulatorParameterCount = 8;
constexpr int32_t modulatorProgramCount = 8;

// Switches are on above one half, so 0.5 itself is off.
constexpr bool isSwitchOn(float value) { return value > 0.5f; }

// Free-running rate in hertz of a Speed value: 49.99 * v + 0.01.
constexpr double speedInHertz(float speed) {
  return static_cast<double>(49.99f) * static_cast<double>(speed) + static_cast<double>(0.01f);
}
