// Windows inside windows, asked through the calls both platforms answer.
#pragma once

#include "platform/win32.h"

// Whether window is ancestor itself or lies inside it, visible all the way.
bool visibleWithin(HWND window, HWND ancestor);
