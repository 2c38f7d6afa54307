// What a window shows, read back from the platform.
#pragma once

#include "platform/win32.h"
#include "tools/image/raster.h"

// The window's client area as it looks now, with the windows inside it (an
// open edit field) over it; 0 x 0 when there is nothing to show.
Raster captureWindow(HWND window);
