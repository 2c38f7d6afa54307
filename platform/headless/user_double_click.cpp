// The double-click time of the headless stand-in: the system's default
// until a test sets another.
#include "platform/headless/testing.h"
#include "platform/win32.h"

namespace {
UINT doubleClickTime = 500;
}

UINT GetDoubleClickTime(void) { return doubleClickTime; }

namespace headless {
void setDoubleClickTime(UINT milliseconds) { doubleClickTime = milliseconds; }
}  // namespace headless
