/*
 * Makes the X11 window an editor is opened in, on a display connection of its own, and reads its
 * state and pixels back. create checks the wanted screen and visual first, then hands the
 * connection, window and colormap to an X11ParentWindow, whose destructor releases them.
 * pumpEvents turns events into the closing and destroyed flags. The other methods test destroyed
 * before they use the window, so that a window known to be gone is not named in a request.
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

// The position of the lowest set bit: 0xFF00 gives 8. A mask of 0 gives 0, as the loop would
// otherwise never end.
int shiftOfMask(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Scales a colour field to 0..255. With the mask 0xF800 top is 31, so a field of 31 gives 255 and
// one of 16 gives 16 * 255 / 31 = 131. An empty mask is answered first, since top would be 0 and
// divide the value.
uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  const unsigned long value = (pixel & mask) >> shiftOfMask(mask);
  const unsigned long top = mask >> shiftOfMask(mask);
  return static_cast<uint8_t>(top == 255 ? value : value * 255 / top);
}
}  // namespace

// XOpenDisplay(nullptr) goes by DISPLAY too, so this names what was tried. An empty value counts
// as not set.
std::string noDisplayReason() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name)
    return "no display to show the editor on: DISPLAY is not set (run this in a desktop session,"
           " or under xvfb-run)";
  return std::string("cannot connect to the display '") + name +
         "' named by DISPLAY to show the editor on";
}

namespace {
const char* visualName(X11ParentKind::Visual visual) {
  switch (visual) {
    case X11ParentKind::TrueColor32: return "a 32-bit TrueColor visual";
    case X11ParentKind::OtherTrueColor24: return "a 24-bit TrueColor visual besides the default";
    case X11ParentKind::DirectColor24: return "a 24-bit DirectColor visual";
    default: return "the default visual";
  }
}

// The visual of that kind on the screen, or false when it has none.
bool findVisual(Display* display, int screen, X11ParentKind::Visual kind, XVisualInfo& found) {
  if (kind == X11ParentKind::TrueColor32) return XMatchVisualInfo(display, screen, 32, TrueColor, &found);
  if (kind == X11ParentKind::DirectColor24) return XMatchVisualInfo(display, screen, 24, DirectColor, &found);
  XVisualInfo wanted{};
  wanted.screen = screen;
  wanted.depth = 24;
  wanted.c_class = TrueColor;
  int count = 0;
  XVisualInfo* list = XGetVisualInfo(display, VisualScreenMask | VisualDepthMask | VisualClassMask, &wanted, &count);
  // The default visual is often a 24-bit TrueColor one itself and would match the search, so it is
  // passed over by its id.
  const VisualID standard = XVisualIDFromVisual(DefaultVisual(display, screen));
  bool ok = false;
  for (int i = 0; i < count && !ok; ++i) {
    if (list[i].visualid == standard) continue;
    // A copy, which outlasts the XFree of the list; the visual it points to belongs to the
    // connection.
    found = list[i];
    ok = true;
  }
  if (list) XFree(list);
  return ok;
}

int screenOf(Display* display, const X11ParentKind& kind) {
  return kind.screen < 0 ? DefaultScreen(display) : kind.screen;
}

bool offeredOn(Display* display, const X11ParentKind& kind, std::string& why) {
  const int screen = screenOf(display, kind);
  // Screens count from 0, so a display with one screen refuses screen 1. This comes before
  // findVisual, because DefaultVisual looks the screen up without a check.
  if (screen >= ScreenCount(display)) {
    why = "the display has no screen " + std::to_string(screen);
    return false;
  }
  XVisualInfo info{};
  if (kind.visual != X11ParentKind::DefaultVisual && !findVisual(display, screen, kind.visual, info)) {
    why = std::string("screen ") + std::to_string(screen) + " offers no " + visualName(kind.visual);
    return false;
  }
  return true;
}
}  // namespace

// Opens a connection just for the question and closes it again. why is written only when the
// answer is false.
bool parentKindOffered(const X11ParentKind& kind, std::string& why) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    why = noDisplayReason();
    return false;
  }
  const bool offered = offeredOn(display, kind, why);
  XCloseDisplay(display);
  return offered;
}

std::unique_ptr<X11ParentWindow> X11ParentWindow::create(int width, int height,
                                                         const std::string& title,
                                                         std::string& error, int left, int top,
                                                         const X11ParentKind& kind) {
  Display* connection = XOpenDisplay(nullptr);
  if (!connection) {
    error = noDisplayReason();
    return nullptr;
  }
  // Until the X11ParentWindow exists nothing else closes the connection, so a failure has to do it
  // here.
  if (!offeredOn(connection, kind, error)) {
    XCloseDisplay(connection);
    return nullptr;
  }
  const int screen = screenOf(connection, kind);
  const Window root = RootWindow(connection, screen);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(connection, screen);
  attributes.event_mask = StructureNotifyMask | ExposureMask;
  // XCreateWindow reads only the attributes whose bits are in the mask: a field set below needs
  // its bit as well.
  unsigned long mask = CWBackPixel | CWEventMask;
  Visual* visual = CopyFromParent;
  int depth = CopyFromParent;
  Colormap colormap = 0;
  XVisualInfo info{};
  if (kind.visual != X11ParentKind::DefaultVisual && findVisual(connection, screen, kind.visual, info)) {
    // A window of its own visual: its own colormap, and a border pixel, as
    // toolkits give theirs. Black is 0 in any of these visuals, but for the
    // alpha of a 32-bit one.
    visual = info.visual;
    depth = info.depth;
    colormap = XCreateColormap(connection, root, visual, AllocNone);
    attributes.colormap = colormap;
    attributes.border_pixel = 0;
    attributes.background_pixel = info.depth == 32 ? 0xFF000000ul : 0;
    // Left out, both would be taken from the root window, and the server refuses that with
    // BadMatch when the depth or visual differs from the root's.
    mask |= CWColormap | CWBorderPixel;
  }
  const Window parent = XCreateWindow(
      connection, root, left, top, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
      depth, InputOutput, visual, mask, &attributes);
  XStoreName(connection, parent, title.c_str());
  // A window of the editor's size, which the user cannot resize.
  XSizeHints* hints = XAllocSizeHints();
  if (hints) {
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(connection, parent, hints);
    XFree(hints);
  }
  // With this protocol set, the window manager's close button arrives as a ClientMessage for
  // pumpEvents; without it the manager would typically cut the connection, and Xlib would end the
  // process.
  Atom deleteAtom = XInternAtom(connection, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(connection, parent, &deleteAtom, 1);
  // From here on the destructor releases the connection, the window and the colormap.
  std::unique_ptr<X11ParentWindow> result(
      new X11ParentWindow(connection, parent, deleteAtom, screen, root, colormap));
  if (kind.mapped) result->map();
  XSync(connection, False);
  result->pumpEvents();
  return result;
}

// The window goes before the colormap it uses, and the connection last, since both requests travel
// over it.
X11ParentWindow::~X11ParentWindow() {
  destroy();
  if (ownColormap) XFreeColormap(connection, ownColormap);
  XCloseDisplay(connection);
}

bool X11ParentWindow::map() {
  if (destroyed) return false;
  XMapWindow(connection, parent);
  // A host opens the editor in a window that is on the screen.
  for (int waited = 0; waited < mapWaitMs; ++waited) {
    // Asking for the state, rather than waiting for a MapNotify, leaves the events in the queue
    // for pumpEvents. With 1 ms of sleep a turn, the wait gives up after 10 s and the time of the
    // round trips.
    XWindowAttributes now{};
    XSync(connection, False);
    if (XGetWindowAttributes(connection, parent, &now) && now.map_state == IsViewable) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Takes only what has arrived: XPending is asked first because XNextEvent blocks on an empty
// queue. The flags are never cleared here, so once the answer is false it stays false.
bool X11ParentWindow::pumpEvents() {
  while (!destroyed && XPending(connection)) {
    XEvent event;
    XNextEvent(connection, &event);
    // The first data word names the protocol, which tells a close request from other client
    // messages. The window itself stays until destroy.
    if (event.type == ClientMessage && event.xclient.window == parent &&
        static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow)
      closing = true;
    if (event.type == DestroyNotify && event.xdestroywindow.window == parent) destroyed = true;
  }
  return !closing && !destroyed;
}

// The server destroys the windows inside along with this one, an editor's too, so an open editor
// is to be closed before.
void X11ParentWindow::destroy() {
  if (destroyed) return;
  XDestroyWindow(connection, parent);
  XSync(connection, False);
  // Set at once, without waiting for the DestroyNotify; pumpEvents reads no more events after
  // this.
  destroyed = true;
}

// Counts direct children only, not windows nested deeper. A failed query counts as none.
int X11ParentWindow::childWindowCount() const {
  if (destroyed) return 0;
  Window root = 0, above = 0;
  Window* children = nullptr;
  unsigned count = 0;
  XSync(connection, False);
  if (!XQueryTree(connection, parent, &root, &above, &children, &count)) return 0;
  if (children) XFree(children);
  return static_cast<int>(count);
}

// XGetImage needs the window viewable and wholly on the screen, or the server answers BadMatch.
// The picture takes in the visible windows inside, and is 0 by 0 when there is nothing to read.
Raster X11ParentWindow::capture() const {
  XWindowAttributes attributes{};
  if (destroyed || !XGetWindowAttributes(connection, parent, &attributes)) return Raster(0, 0);
  XImage* image = XGetImage(connection, parent, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return Raster(0, 0);
  Raster picture(image->width, image->height);
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // The masks come with the image, so the order and width of the colour fields in a pixel need
      // not be known here.
      picture.set(x, y, Rgb{channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                            channel(pixel, image->blue_mask)});
    }
  // Frees the pixel data along with the image.
  XDestroyImage(image);
  return picture;
}

// Translates to the root of the window's own screen, which need not be the default one. After
// destroy the two results are left as they were.
bool X11ParentWindow::screenPoint(int x, int y, int& screenX, int& screenY) const {
  Window child = 0;
  if (destroyed) return false;
  return XTranslateCoordinates(connection, parent, rootWindow, x, y, &screenX, &screenY, &child) != 0;
}
