// Pictures of windows on the headless platform, which keeps every window's
// pixels of its own: the windows inside are laid over the one they lie in.
#include "tools/plxhost/editor/window_capture.h"

#include "platform/headless/testing.h"
#include "platform/headless/window_table.h"
#include "tools/image/headless_raster.h"
#include "tools/plxhost/editor/window_tree.h"

Raster captureWindow(HWND window) {
  Raster picture = rasterOf(headless::imageOfWindow(window));
  if (picture.width() == 0 || picture.height() == 0) return Raster(0, 0);
  RECT base{};
  GetWindowRect(window, &base);
  // Creation order puts a window after the one it lies in.
  for (HWND w : headless::allWindows()) {
    if (w == window || !visibleWithin(w, window)) continue;
    RECT r{};
    GetWindowRect(w, &r);
    // What lies outside the picture is dropped.
    picture.paste(rasterOf(headless::imageOfWindow(w)), r.left - base.left, r.top - base.top);
  }
  return picture;
}
