// The default handling of window messages.
#include "platform/headless/window_table.h"
#include "platform/win32.h"

namespace {

// The class brush; (HBRUSH)(COLOR_x + 1) names a system colour.
HBRUSH classBrushOf(const headless::Window& w) {
  const WNDCLASSA* c = headless::classDescription(w.className.c_str());
  if (!c || !c->hbrBackground) return nullptr;
  uintptr_t value = reinterpret_cast<uintptr_t>(c->hbrBackground);
  if (value >= 1 && value <= 31) return GetSysColorBrush(static_cast<int>(value - 1));
  return c->hbrBackground;
}

}  // namespace

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      // Painting nothing still validates, or the message would come back forever.
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      headless::Window* w = headless::findWindow(window);
      HBRUSH brush = w ? classBrushOf(*w) : nullptr;
      // The result 0 tells the sender that the background was not erased. This covers both an
      // unknown window and a class without a brush, so w is not null below.
      if (!brush) return 0;
      // The window's rectangle moved to the origin: 100,50 to 300,90 becomes 0,0 to 200,40.
      RECT client{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return headless::defaultTextMessage(window, message, wParam, lParam);
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    default: return 0;
  }
}
