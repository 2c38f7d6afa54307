// The buttons and modifiers held at the pointer, as one set of bits for all
// that reads or plays them: the toolkit's controls, the headless platform's
// input state and the players of gestures. Win32's own MK_ values stay
// where the system speaks them.
#pragma once

#include <cstdint>

enum MouseButtons : int32_t {
  MouseLeft = 1,
  MouseMiddle = 2,
  MouseRight = 4,
  ModifierShift = 8,
  ModifierControl = 16,
  ModifierAlt = 32,
};
constexpr unsigned mouseButtonBits = MouseLeft | MouseMiddle | MouseRight;
constexpr unsigned modifierBits = ModifierShift | ModifierControl | ModifierAlt;
