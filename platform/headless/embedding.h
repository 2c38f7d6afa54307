// How a real window system takes part in the headless platform: the Linux
// plug-in's display layer (platform/x11) shows the stand-in's windows in
// real windows and feeds real input and real time into it. Never included
// by plug-in code. With no embedder set, as in every headless test, each
// hook keeps the stand-in as it was: virtual time, scripted input, menus
// decided beforehand, foreign parents refused.
//
// What every window system needs is the stand-in's, so that an embedder
// only translates: an Embedder made of real windows (embedded_windows.h),
// the pointer and key state (input_state.h), the queue and delivery of
// input (embedded_input.h), a tree of windows shown in one real window
// (window_tree.h, window_tree_picture.h) and the menus on the screen
// (menu_on_screen.h).
#pragma once

#include "platform/headless/input_state.h"
#include "platform/headless/menu_item.h"
#include "platform/win32.h"

#include <cstdint>
#include <vector>

namespace headless {

class Embedder {
 public:
  virtual ~Embedder() = default;

  // CreateWindowExA was given a parent that names no stand-in window: the
  // stand-in window that stands for it (which the embedder makes, for a
  // child of the given size), or null to refuse the window.
  virtual HWND adoptParent(HWND foreign, int width, int height) = 0;
  // A window is gone (DestroyWindow is over); parent is the one it had.
  virtual void windowDestroyed(HWND window, HWND parent) = 0;

  // The clock: GetTickCount and Sleep.
  virtual uint32_t tickCount() = 0;
  virtual void sleep(uint32_t milliseconds) = 0;

  // The plug-in looks at its queue (PeekMessageA): the time to take in and
  // deliver what the window system has for its windows.
  virtual void pump() = 0;
  // A key, button or the pointer is read again without any news in the
  // current input state: the state that follows, if there is one by now.
  virtual bool nextInput(InputState& state) = 0;

  // A context drawn on the window was released: its pixels may have changed.
  virtual void windowDrawn(HWND window) = 0;
  // TrackPopupMenu: shows the items at a screen position of the stand-in,
  // owned by a window; answers whether an item was chosen, and which.
  virtual bool trackMenu(const std::vector<MenuItem>& items, UINT flags, int x, int y,
                         HWND owner, UINT_PTR& chosen) = 0;
  // The cursor is another; systemCursorId tells which.
  virtual void cursorChanged(HCURSOR cursor) = 0;
  virtual void focusChanged(HWND window) = 0;

  // The library is being unloaded, or its process exits, with windows
  // still shown: let go of them all now, while everything they need is
  // there; the stand-in's tables are emptied next.
  virtual void libraryEnding() {}
};

// Installs the embedder for the rest of the process (null takes it away).
// From then on new window handles lie above 32 bits, so they can never be
// mistaken for a foreign window's number.
void setEmbedder(Embedder* embedder);
Embedder* embedder();

// The number of the system cursor behind a handle (32512 for IDC_ARROW...),
// 0 for anything else.
int systemCursorId(HCURSOR cursor);

}  // namespace headless
