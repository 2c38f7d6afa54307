// The double-click time of the headless stand-in: the system's default
// until a test sets another.
#include "platform/headless/double_click_time.h"
#include "platform/win32.h"

namespace headless {
UINT& doubleClickTime() {
  static UINT milliseconds = 500;
  return milliseconds;
}
}  // namespace headless

UINT GetDoubleClickTime(void) { return headless::doubleClickTime(); }
