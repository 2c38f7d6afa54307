/*
 * Keeps one top-level X11 window on a connection of its own, from mapping to destruction. Creation
 * returns an object that owns both the connection and the window. The event pump records a close
 * request and the window's destruction in two flags that are not reset. The destroyed flag keeps
 * later calls from naming a window id the server no longer knows, while a close request alone
 * leaves the window in place.
 */
#include "tools/x11host/x11_parent_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {
// A window that does not show up this long after it was mapped never will.
constexpr int mapWaitMs = 10000;

// Counts the zero bits below the mask's lowest set bit: 0xf800 gives 11. A zero mask gives 0
// rather than looping for ever.
int shiftOfMask(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Scales a colour field of any width to 0..255. With mask 0xf800 and pixel 0x8000 the value is 16
// and the top 31, so the answer is 16 * 255 / 31 = 131. The test for a zero mask also prevents a
// division by zero.
uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  const unsigned long value = (pixel & mask) >> shiftOfMask(mask);
  const unsigned long top = mask >> shiftOfMask(mask);
  return static_cast<uint8_t>(top == 255 ? value : value * 255 / top);
}
}  // namespace

std::string noDisplayReason() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name)
    return "no display to show the editor on: DISPLAY is not set (run this in a desktop session,"
           " or under xvfb-run)";
  return std::string("cannot connect to the display '") + name +
         "' named by DISPLAY to show the editor on";
}

std::unique_ptr<X11ParentWindow> X11ParentWindow::create(int width, int height,
                                                         const std::string& title,
                                                         std::string& error, int left, int top) {
  Display* connection = XOpenDisplay(nullptr);
  if (!connection) {
    error = noDisplayReason();
    return nullptr;
  }
  const int screen = DefaultScreen(connection);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(connection, screen);
  // StructureNotifyMask brings the DestroyNotify that pumpEvents watches for.
  attributes.event_mask = StructureNotifyMask | ExposureMask;
  const Window parent = XCreateWindow(
      connection, RootWindow(connection, screen), left, top, static_cast<unsigned>(width),
      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
      CWBackPixel | CWEventMask, &attributes);
  XStoreName(connection, parent, title.c_str());
  // A window of the editor's size, which the user cannot resize.
  XSizeHints* hints = XAllocSizeHints();
  if (hints) {
    // Equal smallest and largest sizes tell the window manager that the size is fixed.
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(connection, parent, hints);
    XFree(hints);
  }
  Atom deleteAtom = XInternAtom(connection, "WM_DELETE_WINDOW", False);
  // Without this the window manager would not send a close message and could cut the connection
  // instead.
  XSetWMProtocols(connection, parent, &deleteAtom, 1);
  XMapWindow(connection, parent);
  // From here the result owns the connection and the window, and its destructor releases them.
  std::unique_ptr<X11ParentWindow> result(new X11ParentWindow(connection, parent, deleteAtom));

  // A host opens the editor in a window that is on the screen.
  for (int waited = 0; waited < mapWaitMs; ++waited) {
    // Mapping may pass through the window manager first, so the state is asked again about every
    // millisecond.
    XWindowAttributes now{};
    XSync(connection, False);
    if (XGetWindowAttributes(connection, parent, &now) && now.map_state == IsViewable) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  result->pumpEvents();
  return result;
}

X11ParentWindow::~X11ParentWindow() {
  // The window goes first, since destroying it needs the open connection.
  destroy();
  XCloseDisplay(connection);
}

bool X11ParentWindow::pumpEvents() {
  // XNextEvent blocks on an empty queue, so XPending is asked before each call.
  while (!destroyed && XPending(connection)) {
    XEvent event;
    XNextEvent(connection, &event);
    if (event.type == ClientMessage && event.xclient.window == parent &&
        static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow)
      closing = true;
    if (event.type == DestroyNotify && event.xdestroywindow.window == parent) destroyed = true;
  }
  return !closing && !destroyed;
}

void X11ParentWindow::destroy() {
  if (destroyed) return;
  XDestroyWindow(connection, parent);
  XSync(connection, False);
  destroyed = true;
}

Raster X11ParentWindow::capture() const {
  XWindowAttributes attributes{};
  // The size comes from the server, not from the one given at creation.
  if (destroyed || !XGetWindowAttributes(connection, parent, &attributes)) return Raster(0, 0);
  XImage* image = XGetImage(connection, parent, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return Raster(0, 0);
  Raster picture(image->width, image->height);
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      // XGetPixel deals with the image's byte order and depth, and the masks then pick out the
      // colours.
      const unsigned long pixel = XGetPixel(image, x, y);
      picture.set(x, y, Rgb{channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                            channel(pixel, image->blue_mask)});
    }
  XDestroyImage(image);
  return picture;
}

bool X11ParentWindow::screenPoint(int x, int y, int& screenX, int& screenY) const {
  Window child = 0;
  // The caller's coordinates are left untouched when the window is gone.
  if (destroyed) return false;
  return XTranslateCoordinates(connection, parent, DefaultRootWindow(connection), x, y, &screenX,
                               &screenY, &child) != 0;
}
