/*
 * Climbs from a window through its parents, stopping at the first hidden one, the ancestor itself
 * included.
 */
#include "tools/plxhost/editor/window_tree.h"

namespace {
bool isVisible(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }
}  // namespace

bool visibleWithin(HWND window, HWND ancestor) {
  for (HWND w = window; w; w = GetParent(w)) {
    if (!isVisible(w)) return false;
    if (w == ancestor) return true;
  }
  return false;
}
