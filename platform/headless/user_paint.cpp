// Painting of the headless stand-in: the update region, paint contexts and
// the background erase that comes with them.
#include "platform/headless/window_table.h"
#include "platform/win32.h"

namespace {

// Asks the window to erase its background if an erase is pending; answers
// whether it did.
bool eraseBackground(HWND window, HDC dc) {
  headless::Window* w = headless::findWindow(window);
  if (!w || !w->erasePending) return true;
  w->erasePending = false;
  return SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
}

}  // namespace

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  headless::Window* w = headless::findWindow(window);
  if (!w || !paint) return nullptr;
  *paint = PAINTSTRUCT{};
  paint->rcPaint = w->hasUpdateRegion ? w->updateRect : RECT{0, 0, 0, 0};
  paint->hdc = GetDC(window);
  paint->fErase = eraseBackground(window, paint->hdc) ? FALSE : TRUE;
  headless::validateWindow(window);
  return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  if (paint->hdc) ReleaseDC(window, paint->hdc);
  return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
  headless::Window* w = headless::findWindow(window);
  if (!w) return FALSE;
  if (rect) *rect = w->hasUpdateRegion ? w->updateRect : RECT{0, 0, 0, 0};
  if (!w->hasUpdateRegion) return FALSE;
  if (erase) {
    HDC dc = GetDC(window);
    eraseBackground(window, dc);
    ReleaseDC(window, dc);
  }
  return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (!window) {
    // No window means all of them.
    for (HWND w : headless::allWindows()) InvalidateRect(w, nullptr, erase);
    return TRUE;
  }
  headless::Window* w = headless::findWindow(window);
  if (!w) return FALSE;
  headless::invalidateWindow(window, rect);
  if (erase && w->hasUpdateRegion) w->erasePending = true;
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
  headless::Window* w = headless::findWindow(window);
  if (!w) return FALSE;
  // The region is kept as one rectangle: only validating all of it, or a
  // rectangle that covers it, empties it.
  if (!rect || (rect->left <= w->updateRect.left && rect->top <= w->updateRect.top &&
                rect->right >= w->updateRect.right && rect->bottom >= w->updateRect.bottom))
    headless::validateWindow(window);
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  headless::Window* w = headless::findWindow(window);
  if (!w) return FALSE;
  if (w->hasUpdateRegion) SendMessageA(window, WM_PAINT, 0, 0);
  return TRUE;
}
