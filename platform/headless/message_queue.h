// The headless stand-in's queue of posted messages. Never included by
// plug-in code.
#pragma once

#include "platform/headless/win_types.h"

#include <cstddef>

namespace headless {
// Drops every message posted to the window and not yet taken.
void discardMessagesFor(HWND window);
size_t postedMessageCount();
}  // namespace headless
