// What a window shows, read back through its own device context into a
// 32-bit top-down DIB section.
#pragma once

#include "platform/win32.h"
#include "tests/support/editor_image_file.h"

// The window's client area; empty when the window is gone.
EditorImage captureWindow(HWND window);
