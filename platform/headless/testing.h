// The test interface of the headless platform. Tests and tools include it;
// plug-in code never does.
#pragma once

#include "platform/win32.h"
#include "platform/headless/testing_gdi.h"

#include <cstdint>

namespace headless {

// Virtual time.
void setTickCount(uint32_t ticks);
void advanceTicks(uint32_t milliseconds);

// Windows and messages.
int liveWindowCount();
int registeredClassCount();
int pendingMessageCount();
void discardMessagesFor(HWND window);
// A visible top-level window with the default procedure: the host's window
// into which an editor opens.
HWND createTopLevelWindow(int width, int height);

// OLE.
int oleInitializeDepth();

}  // namespace headless
