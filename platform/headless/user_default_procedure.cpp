// The default handling of window messages.
#include "platform/headless/window_table.h"
#include "platform/win32.h"

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_PAINT:
      // Painting nothing still validates, or the message would come back forever.
      headless::validateWindow(window);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    default: return 0;
  }
}
