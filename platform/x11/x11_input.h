// X input as the headless platform takes it: the state of the pointer,
// buttons and modifiers after each event, and what the event says to the
// window under the pointer or to the focused one.
#pragma once

#include "platform/headless/embedded_input.h"
#include "platform/win32.h"

#include <X11/Xlib.h>

namespace x11 {

// The event as input, when it is input (a press, a release, a move, a key).
bool translate(const XEvent& event, headless::InputEvent& out);
// The state that X reports for a pointer over the window now (a round
// trip to the server).
bool queryInput(Display* display, Window window, headless::InputState& state);

}  // namespace x11
