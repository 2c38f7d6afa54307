// The pointer and key state of the headless platform: what GetCursorPos and
// GetAsyncKeyState answer. Its pieces read it where they note where the
// pointer was (message records) without taking part in scripted input; an
// embedder sets it from what its window system reports. Never included by
// plug-in code.
#pragma once

#include "platform/headless/win_types.h"
#include "platform/mouse_buttons.h"

namespace headless {

// Its bits are MouseButtons.
struct InputState {
  int x = 0;  // screen coordinates
  int y = 0;
  unsigned bits = 0;
};

// Sets the state that every read answers from now on; ends any script.
void setInput(const InputState& state);
InputState currentInput();

// The pointer position of the current input state; not counted as a read.
POINT pointerPosition();
// The key flags (MK_*) a mouse message carries for input bits.
WPARAM mouseKeyFlags(unsigned bits);
}  // namespace headless
