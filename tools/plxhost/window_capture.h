// What a window shows, read back from the platform.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <vector>

struct WindowPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows from the top
};

// The window's client area as it looks now, with the windows inside it (an
// open edit field) over it; empty when there is nothing to show.
WindowPicture captureWindow(HWND window);
