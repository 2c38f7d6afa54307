// A top-level window of the stand-in with the windows inside it, as one real
// window of a window system shows them: where each lies and shows, which one
// a point falls on, and the paints that bring the tree up to date. Never
// included by plug-in code.
#pragma once

#include "platform/win32.h"

namespace headless {

// A top-level window that stands for a real window of the window system: it
// lies at the screen's origin, so screen and client coordinates are one.
HWND createStandInTopLevel(int width, int height);

// Whether a window is the top-level or lies inside it.
bool isInTree(HWND window, HWND topLevel);
// Whether any window has this one for its parent.
bool hasChildren(HWND window);
// A window's rectangle in its top-level's client coordinates.
RECT rectInTopLevel(HWND window, HWND topLevel);
// The part of a window that shows, in the top-level's client coordinates:
// its rectangle clipped by its parents; empty when it or a parent is
// hidden.
RECT shownRectOf(HWND window, HWND topLevel);
// The part two rectangles share (empty when none).
RECT intersection(const RECT& a, const RECT& b);

// The window deepest under a point of the top-level's client area (the
// top-level itself when none of its windows shows there), and the point in
// that window's client coordinates.
HWND windowAt(HWND topLevel, int x, int y, POINT& local);
// The child of the top-level that shows under a point, or null.
HWND childAt(HWND topLevel, int x, int y);

// Sends WM_PAINT to every window of the tree that waits for one.
void paintWaitingWindows(HWND topLevel);

}  // namespace headless
