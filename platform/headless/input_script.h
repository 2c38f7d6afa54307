// The input state behind GetCursorPos and GetAsyncKeyState with the states
// scripted to follow it, which modal mouse loops consume as they read.
// Never included by plug-in code.
#pragma once

#include "platform/headless/input_state.h"

#include <deque>

namespace headless {

struct InputScript {
  InputState current;
  // The items (each key or button, and the pointer) the current state has
  // answered since it came: a read of one of them again moves on.
  unsigned readItems = 0;
  std::deque<InputState> next;
  bool active = false;  // ends with the buttons released
};

InputScript& inputScript();

}  // namespace headless
