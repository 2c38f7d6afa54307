// The host's own window on an X11 display, the one a Linux host passes to
// the editor as its parent: a top-level window on a display connection of
// the host's, with the window manager's close button, and the host's event
// loop for it.
#pragma once

#include "tools/image/raster.h"

#include <memory>
#include <string>

// Xlib's own types, named here without its header, whose macros would
// reach every file that includes this one.
struct _XDisplay;
using XDisplay = _XDisplay;
using XWindowId = unsigned long;  // an X resource id
using XKeySymbol = unsigned long;

class X11ParentWindow {
 public:
  // Where a window goes on the screen unless told otherwise.
  static constexpr int defaultLeft = 40, defaultTop = 40;

  // Null, with the reason in the user's terms, when there is no display to
  // connect to. The window is mapped and on the screen when this answers.
  static std::unique_ptr<X11ParentWindow> create(int width, int height, const std::string& title,
                                                 std::string& error, int left = defaultLeft,
                                                 int top = defaultTop);
  ~X11ParentWindow();
  X11ParentWindow(const X11ParentWindow&) = delete;
  X11ParentWindow& operator=(const X11ParentWindow&) = delete;

  XDisplay* display() const { return connection; }
  XWindowId window() const { return parent; }

  // Takes every event waiting on the host's connection. Answers false once
  // the window manager asked to close the window (WM_DELETE_WINDOW) or the
  // window is gone.
  bool pumpEvents();
  bool closeAsked() const { return closing; }

  // Destroys the window now, as a host that closes its window before it
  // closes the editor does; pumpEvents then answers false.
  void destroy();

  // The window's pixels as the screen shows them, the editor's window
  // inside it included (XGetImage); 0 x 0 when the window is gone.
  Raster capture() const;
  // A point of the window on the screen, for input given there.
  bool screenPoint(int x, int y, int& screenX, int& screenY) const;

 private:
  X11ParentWindow(XDisplay* connection, XWindowId parent, unsigned long deleteAtom)
      : connection(connection), parent(parent), deleteWindow(deleteAtom) {}

  XDisplay* connection;
  XWindowId parent;
  unsigned long deleteWindow;  // the WM_DELETE_WINDOW atom
  bool closing = false;
  bool destroyed = false;
};

// Why there is no display for a window: DISPLAY unset, or the named display
// refusing the connection.
std::string noDisplayReason();
