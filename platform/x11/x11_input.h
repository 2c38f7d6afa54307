// X input as the headless platform takes it: the state of the pointer,
// buttons and modifiers after each event, and what the event says to the
// window under the pointer or to the focused one.
#pragma once

#include "platform/headless/testing_user.h"
#include "platform/win32.h"

#include <X11/Xlib.h>

#include <cstdint>

namespace x11 {

struct InputEvent {
  enum Kind {
    StateOnly,   // a move, a release, a modifier: only the state changes
    ButtonDown,  // button 1, 2 or 3 pressed
    Wheel,       // X buttons 4 and 5: a notch away from or toward the user
    KeyDown,
    KeyUp,
  };
  Kind kind = StateOnly;
  uint64_t editor = 0;          // which editor's window it came to
  headless::InputState state;   // after the event, in the top-level's client coordinates
  UINT buttonMessage = 0;       // WM_LBUTTONDOWN, WM_MBUTTONDOWN or WM_RBUTTONDOWN
  int wheelDelta = 0;           // WHEEL_DELTA a notch, away from the user positive
  WPARAM virtualKey = 0;        // 0 when the key has none here
  char character = 0;           // what the key types, 0 for nothing
  bool stateTaken = false;      // a polling loop has seen the state already
};

// The event as input, when it is input (a press, a release, a move, a key).
bool translate(const XEvent& event, InputEvent& out);
// The state that X reports for a pointer over the window now (a round
// trip to the server).
bool queryInput(Display* display, Window window, headless::InputState& state);

}  // namespace x11
