// The keyboard focus of the headless stand-in's one user-interface thread.
#include "platform/headless/embedding.h"
#include "platform/win32.h"

namespace {
HWND focusWindow = nullptr;
}

HWND GetFocus(void) {
  // A window that died with the focus takes it along.
  if (focusWindow && !IsWindow(focusWindow)) focusWindow = nullptr;
  return focusWindow;
}

HWND SetFocus(HWND window) {
  if (window && !IsWindow(window)) return nullptr;
  HWND previous = GetFocus();
  if (previous == window) return previous;
  // The window losing the focus still has it while it is told, as on the
  // system; what it does then (even destroying itself) is its own affair.
  if (previous) SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window && !IsWindow(window)) window = nullptr;
  focusWindow = window;
  if (headless::Embedder* e = headless::embedder()) e->focusChanged(window);
  if (window) SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}
