// What a window shows, read back through its own device context into a
// 32-bit top-down DIB section.
#pragma once

#include "platform/win32.h"
#include "tools/image/raster.h"

// The window's client area; an empty picture when the window is gone or has
// no area.
Raster readWindowPixels(HWND window);
