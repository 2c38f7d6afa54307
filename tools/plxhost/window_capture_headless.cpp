// Pictures of windows on the headless platform, which keeps every window's
// pixels of its own: the windows inside are laid over the one they lie in.
#include "tools/plxhost/window_capture.h"

#include "platform/headless/testing.h"
#include "platform/headless/window_table.h"
#include "tools/plxhost/window_tree.h"

Raster captureWindow(HWND window) {
  headless::Image image = headless::imageOfWindow(window);
  if (image.width <= 0 || image.height <= 0) return Raster(0, 0);
  Raster picture(image.width, image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) picture.set(x, y, rgbOfPixel(image.at(x, y)));
  RECT base{};
  GetWindowRect(window, &base);
  // Creation order puts a window after the one it lies in.
  for (HWND w : headless::allWindows()) {
    if (w == window || !visibleWithin(w, window)) continue;
    headless::Image part = headless::imageOfWindow(w);
    RECT r{};
    GetWindowRect(w, &r);
    const int left = r.left - base.left, top = r.top - base.top;
    // What lies outside the picture is dropped.
    for (int y = 0; y < part.height; ++y)
      for (int x = 0; x < part.width; ++x) picture.set(left + x, top + y, rgbOfPixel(part.at(x, y)));
  }
  return picture;
}
