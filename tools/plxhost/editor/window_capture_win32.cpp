// Pictures of windows on Windows: what the window's own device context
// shows, which covers the windows inside it.
#include "tools/plxhost/editor/window_capture.h"

#include "tools/desktop/window_pixels.h"

Raster captureWindow(HWND window) { return readWindowPixels(window); }
