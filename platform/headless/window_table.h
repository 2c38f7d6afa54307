// The headless platform's own record of windows and classes, shared by its
// USER32, GDI and OLE pieces. Never included by plug-in code.
#pragma once

#include "platform/headless/drawn_area.h"
#include "platform/headless/win_types.h"
#include "platform/headless/win_user.h"

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

struct Window {
  std::string className;
  std::string text;
  WNDPROC procedure = nullptr;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};              // relative to the parent's client area (screen for top-level)
  bool hasUpdateRegion = false;
  bool erasePending = false;
  RECT updateRect{};        // client coordinates
  bool destroying = false;  // DestroyWindow is under way
  // The window's own pixels (0x00RRGGBB, row by row), which its device
  // contexts draw into; sized to the client area when first drawn.
  std::vector<uint32_t> pixels;
  int pixelWidth = 0;
  int pixelHeight = 0;
  DrawnArea drawn;  // client coordinates
};

// The window behind a handle, or null for a handle that is not a live window.
// Handles are never reused, so a stale handle stays dead.
Window* findWindow(HWND window);
// Live windows in creation order.
std::vector<HWND> allWindows();
// Client rectangle in screen coordinates: the window's position added up
// through its parents.
RECT screenRectOf(HWND window);
// Adds a rectangle (client coordinates; null for all of it) to the window's
// update region.
void invalidateWindow(HWND window, const RECT* rect);
void validateWindow(HWND window);
// The first window (in creation order) with an update region, among all or
// only the given one.
HWND windowNeedingPaint(HWND filter);

// A count that moves whenever a window is made, destroyed, shown or hidden,
// or first drawn since its drawn area was taken: while it stays, no
// window's picture has changed.
uint64_t windowChanges();
void noteWindowChanged();

// Called as a window dies: a drop target still registered for it is
// revoked, so the registration does not outlive its window.
void forgetDropTarget(HWND window);

// New handles from here on lie above 32 bits (where pointers are that wide),
// out of reach of any number a foreign window system gives its windows.
void moveHandlesAbove32Bits();

// The description a class was registered with (its name and menu name
// cleared), or null when no such class is registered.
const WNDCLASSA* classDescription(const char* name);
int classCount();
// Registers the classes the system provides ("EDIT") before the first window.
void registerSystemClasses();
// What the default procedure answers to WM_GETTEXT, WM_SETTEXT and
// WM_GETTEXTLENGTH: the window's own text.
LRESULT defaultTextMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace headless
