#include "tools/x11host/xtest_user.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

std::unique_ptr<XTestUser> XTestUser::connect(std::string& error) {
  Display* connection = XOpenDisplay(nullptr);
  if (!connection) {
    error = noDisplayReason();
    return nullptr;
  }
  int event = 0, firstError = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(connection, &event, &firstError, &major, &minor)) {
    // No object owns the connection yet, so it is closed here.
    XCloseDisplay(connection);
    error = "the display has no XTest extension to play input with";
    return nullptr;
  }
  return std::unique_ptr<XTestUser>(new XTestUser(connection));
}

XTestUser::~XTestUser() { XCloseDisplay(connection); }

void XTestUser::moveTo(int screenX, int screenY, int screen) {
  // Some servers' XTest moves the pointer within the screen it is on only
  // (Xvfb's does): it crosses to another screen by a warp, as a hand does
  // past the edge of one monitor onto the next.
  Window root = 0, child = 0;
  int x = 0, y = 0, rootX = 0, rootY = 0;
  unsigned mask = 0;
  if (screen >= 0 && screen < ScreenCount(connection) &&
      !XQueryPointer(connection, RootWindow(connection, screen), &root, &child, &rootX, &rootY, &x, &y, &mask))
    XWarpPointer(connection, 0, RootWindow(connection, screen), 0, 0, 0, 0, screenX, screenY);
  XTestFakeMotionEvent(connection, -1, screenX, screenY, CurrentTime);
  XSync(connection, False);
}

void XTestUser::press(unsigned button) {
  XTestFakeButtonEvent(connection, button, True, CurrentTime);
  XSync(connection, False);
}

void XTestUser::release(unsigned button) {
  XTestFakeButtonEvent(connection, button, False, CurrentTime);
  XSync(connection, False);
}

void XTestUser::click(unsigned button) {
  XTestFakeButtonEvent(connection, button, True, CurrentTime);
  XTestFakeButtonEvent(connection, button, False, CurrentTime);
  XSync(connection, False);
}

bool XTestUser::key(unsigned code, bool down) {
  const bool sent = XTestFakeKeyEvent(connection, code, down ? True : False, CurrentTime);
  XSync(connection, False);
  return sent;
}

// Finds the key that carries the symbol and adds Shift when only its second level matches. On a US
// layout 'a' is on the first level and is tapped alone, while 'A' shares that key and needs Shift.
bool XTestUser::tapKey(XKeySymbol symbol) {
  const KeyCode code = XKeysymToKeycode(connection, symbol);
  // Code 0 means that no key of the current layout has the symbol.
  if (!code) return false;
  // The symbol on the key's shifted level needs Shift held.
  const bool shifted = XkbKeycodeToKeysym(connection, code, 0, 0) != symbol &&
                       XkbKeycodeToKeysym(connection, code, 0, 1) == symbol;
  const KeyCode shift = XKeysymToKeycode(connection, XK_Shift_L);
  // Gives up before the key itself is touched when Shift is needed but cannot be pressed.
  if (shifted && !(shift && key(shift, true))) return false;
  const bool sent = key(code, true) && key(code, false);
  // Shift is let go even when the key failed, or it would stay down for later input.
  if (shifted) key(shift, false);
  return sent;
}

// Adds no Shift, unlike tapKey. The key stays down on the server until a call with down false.
bool XTestUser::holdKey(XKeySymbol symbol, bool down) {
  const KeyCode code = XKeysymToKeycode(connection, symbol);
  return code && key(code, down);
}

// Stops at the first character it cannot type, and those before it have been sent by then. A line
// break or a byte of a longer UTF-8 character counts as such; an empty text answers true.
bool XTestUser::type(const std::string& text) {
  for (char c : text) {
    // The printable ASCII characters are their own key symbols.
    if (c < 0x20 || c > 0x7e || !tapKey(static_cast<XKeySymbol>(c))) return false;
  }
  return true;
}

bool XTestUser::pointer(int& screenX, int& screenY) {
  Window root = 0, child = 0;
  int x = 0, y = 0;
  unsigned mask = 0;
  // False means that the pointer is on another screen than the default one.
  return XQueryPointer(connection, DefaultRootWindow(connection), &root, &child, &screenX,
                       &screenY, &x, &y, &mask) != 0;
}

namespace {
// The windows a listing names stay while the server is held: a popup that
// closes between the listing and a question about it would otherwise raise
// an error on this connection, which Xlib's default handler answers by
// ending the process, and the user's thread cannot have a handler of its
// own (handlers are the process's, and the host's thread sets its own).
class ServerHeld {
 public:
  explicit ServerHeld(Display* display) : display(display) { XGrabServer(display); }
  ~ServerHeld() {
    XUngrabServer(display);
    // The ungrab only waits in Xlib's buffer until it is flushed, and other clients would stay
    // blocked meanwhile.
    XFlush(display);
  }
  ServerHeld(const ServerHeld&) = delete;
  ServerHeld& operator=(const ServerHeld&) = delete;

 private:
  Display* display;
};
}  // namespace

std::vector<XWindowId> XTestUser::popupWindows() {
  std::vector<XWindowId> popups;
  ServerHeld held(connection);
  for (int screen = 0; screen < ScreenCount(connection); ++screen) {
    Window root = 0, above = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(connection, RootWindow(connection, screen), &root, &above, &children, &count))
      continue;
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(connection, children[i], &attributes) &&
          attributes.override_redirect && attributes.map_state == IsViewable)
        popups.push_back(children[i]);
    }
    if (children) XFree(children);
  }
  return popups;
}

// Looks only at direct children of the root window. The title must match exactly, and among equal
// ones the lowest in the stacking order wins.
XWindowId XTestUser::windowTitled(const std::string& title) {
  XWindowId found = 0;
  ServerHeld held(connection);
  Window root = 0, above = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(connection, DefaultRootWindow(connection), &root, &above, &children, &count))
    return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes{};
    char* name = nullptr;
    if (XGetWindowAttributes(connection, children[i], &attributes) &&
        attributes.map_state == IsViewable && XFetchName(connection, children[i], &name) && name) {
      if (title == name) found = children[i];
      // Xlib allocated the name, so it is freed whether or not it matched.
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

void XTestUser::closeWindow(XWindowId window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  // That client decides whether to close.
  XSendEvent(connection, window, False, NoEventMask, &event);
  XSync(connection, False);
}

bool XTestUser::placeOf(XWindowId window, int& screenX, int& screenY, int& width, int& height) {
  XWindowAttributes attributes{};
  Window child = 0;
  if (!XGetWindowAttributes(connection, window, &attributes) ||
      !XTranslateCoordinates(connection, window, attributes.root, 0, 0, &screenX, &screenY, &child))
    return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

int XTestUser::screenOf(XWindowId window) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(connection, window, &attributes)) return -1;
  return XScreenNumberOfScreen(attributes.screen);
}
