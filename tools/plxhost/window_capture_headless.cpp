// Pictures of windows on the headless platform, which keeps every window's
// pixels of its own: the windows inside are laid over the one they lie in.
#include "tools/plxhost/window_capture.h"

#include "platform/headless/testing.h"
#include "platform/headless/window_table.h"
#include "tools/plxhost/window_tree.h"

WindowPicture captureWindow(HWND window) {
  headless::Image image = headless::imageOfWindow(window);
  WindowPicture picture;
  if (image.width <= 0 || image.height <= 0) return picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.pixels = image.pixels;
  RECT base{};
  GetWindowRect(window, &base);
  // Creation order puts a window after the one it lies in.
  for (HWND w : headless::allWindows()) {
    if (w == window || !visibleWithin(w, window)) continue;
    headless::Image part = headless::imageOfWindow(w);
    RECT r{};
    GetWindowRect(w, &r);
    const int left = r.left - base.left, top = r.top - base.top;
    for (int y = 0; y < part.height; ++y) {
      const int ty = top + y;
      if (ty < 0 || ty >= picture.height) continue;
      for (int x = 0; x < part.width; ++x) {
        const int tx = left + x;
        if (tx < 0 || tx >= picture.width) continue;
        picture.pixels[static_cast<size_t>(ty) * static_cast<size_t>(picture.width) +
                       static_cast<size_t>(tx)] = part.at(x, y);
      }
    }
  }
  return picture;
}
