// Pictures of windows on Windows: what the window's own device context
// shows, which covers the windows inside it.
#include "tools/plxhost/window_capture.h"

#include "tools/desktop/window_pixels.h"

Raster captureWindow(HWND window) {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  if (!readWindowPixels(window, width, height, pixels)) return Raster(0, 0);
  Raster picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.set(x, y, rgbOfPixel(pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]));
  return picture;
}
