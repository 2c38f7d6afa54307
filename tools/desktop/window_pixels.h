// What a window shows, read back through its own device context into a
// 32-bit top-down DIB section.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <vector>

// The window's client area as 0x00RRGGBB pixels, rows from the top; false,
// with nothing stored, when the window is gone or has no area.
bool readWindowPixels(HWND window, int32_t& width, int32_t& height, std::vector<uint32_t>& pixels);
