// Pictures of windows on Windows: what the window's own device context
// shows, which covers the windows inside it.
#include "tools/plxhost/window_capture.h"

#include "tools/desktop/window_pixels.h"

WindowPicture captureWindow(HWND window) {
  WindowPicture picture;
  int32_t width = 0, height = 0;
  if (readWindowPixels(window, width, height, picture.pixels)) {
    picture.width = width;
    picture.height = height;
  }
  return picture;
}
