// The headless platform's own view of the pointer, for its pieces that note
// where the pointer was (message records) without taking part in scripted
// input. Never included by plug-in code.
#pragma once

#include "platform/headless/win_types.h"

namespace headless {
// The pointer position of the current input state; not counted as a read.
POINT pointerPosition();
// The key flags (MK_*) a mouse message carries for input bits.
WPARAM mouseKeyFlags(unsigned bits);
}  // namespace headless
