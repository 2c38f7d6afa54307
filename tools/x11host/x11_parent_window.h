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

// The windows Linux hosts make for an editor differ: toolkits that may
// composite give theirs a 32-bit visual and a colormap of its own, others
// take the screen's default, a few another visual; some open the editor
// before they map the window, and any of them may be on another screen.
struct X11ParentKind {
  enum Visual {
    DefaultVisual,     // the screen's default visual and colormap
    TrueColor32,       // a 32-bit TrueColor visual with a colormap of its own
    OtherTrueColor24,  // a 24-bit TrueColor visual that is not the default
    DirectColor24,     // a 24-bit DirectColor visual
  };
  Visual visual = DefaultVisual;
  int screen = -1;     // the display's default screen when negative
  bool mapped = true;  // mapped, and on the screen, when the window is made
};

// Whether the display offers that kind of window; if not, why not.
bool parentKindOffered(const X11ParentKind& kind, std::string& why);

class X11ParentWindow {
 public:
  // Where a window goes on the screen unless told otherwise.
  static constexpr int defaultLeft = 40, defaultTop = 40;

  // Null, with the reason in the user's terms, when there is no display to
  // connect to or it offers no such window.
  static std::unique_ptr<X11ParentWindow> create(int width, int height, const std::string& title,
                                                 std::string& error, int left = defaultLeft,
                                                 int top = defaultTop,
                                                 const X11ParentKind& kind = X11ParentKind());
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
  // Maps the window and answers once the server shows it.
  bool map();
  // The screen the window is on, and its root window.
  int screen() const { return screenNumber; }
  XWindowId root() const { return rootWindow; }

  // The windows inside this one, such as an editor's; none once it is
  // destroyed.
  int childWindowCount() const;

  // The window's pixels as the screen shows them, the editor's window
  // inside it included (XGetImage); 0 x 0 when the window is gone.
  Raster capture() const;
  // A point of the window on the screen, for input given there.
  bool screenPoint(int x, int y, int& screenX, int& screenY) const;

 private:
  X11ParentWindow(XDisplay* connection, XWindowId parent, unsigned long deleteAtom, int screen,
                  XWindowId root, unsigned long colormap)
      : connection(connection), parent(parent), deleteWindow(deleteAtom), screenNumber(screen),
        rootWindow(root), ownColormap(colormap) {}

  XDisplay* connection;
  XWindowId parent;
  unsigned long deleteWindow;  // the WM_DELETE_WINDOW atom
  int screenNumber;
  XWindowId rootWindow;
  unsigned long ownColormap;  // 0 with the screen's default visual
  bool closing = false;
  bool destroyed = false;
};

// Why there is no display for a window: DISPLAY unset, or the named display
// refusing the connection.
std::string noDisplayReason();
