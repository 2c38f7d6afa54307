// A user at the X display, as the XTest extension plays one: the pointer,
// the buttons and the keyboard, given to the server as if from the devices,
// on a connection of the player's own (so another thread can play while
// the host's thread sits in the editor's loops).
#pragma once

#include "tools/x11host/x11_parent_window.h"

#include <memory>
#include <string>
#include <vector>

class XTestUser {
 public:
  // X buttons: 1 left, 2 middle, 3 right, 4 and 5 the wheel up and down.
  enum : unsigned { Left = 1, Middle = 2, Right = 3, WheelUp = 4, WheelDown = 5 };

  // Null, with the reason, without a display or without XTest on it.
  static std::unique_ptr<XTestUser> connect(std::string& error);
  ~XTestUser();
  XTestUser(const XTestUser&) = delete;
  XTestUser& operator=(const XTestUser&) = delete;

  // Each answers once the server has taken the event. The pointer goes
  // to a point of the given screen, or of the one it is on.
  void moveTo(int screenX, int screenY, int screen = -1);
  void press(unsigned button);
  void release(unsigned button);
  // Down and up at once, as a wheel notch is.
  void click(unsigned button);
  // A key by its symbol (XK_Return, XK_BackSpace, 'a'), down then up, with
  // Shift held when the symbol needs it.
  bool tapKey(XKeySymbol symbol);
  // A key held down, or let go, by its symbol (XK_Control_L).
  bool holdKey(XKeySymbol symbol, bool down);
  // Printable ASCII characters, one key each.
  bool type(const std::string& text);

  // Where the server has the pointer.
  bool pointer(int& screenX, int& screenY);
  // The mapped windows that ignore the window manager (popup menus), in
  // stacking order, bottom first, screen after screen.
  std::vector<XWindowId> popupWindows();
  // The mapped top-level window with this title, or 0.
  XWindowId windowTitled(const std::string& title);
  // What a window manager's close button does: WM_DELETE_WINDOW to the
  // window's client.
  void closeWindow(XWindowId window);
  // A window's place on the screen and size.
  bool placeOf(XWindowId window, int& screenX, int& screenY, int& width, int& height);
  // The number of the screen a window is on; -1 for no window.
  int screenOf(XWindowId window);

 private:
  explicit XTestUser(XDisplay* connection) : connection(connection) {}
  bool key(unsigned code, bool down);

  XDisplay* connection;
};
