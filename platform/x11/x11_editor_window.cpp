#include "platform/x11/x11_editor_window.h"

#include "platform/headless/window_tree.h"
#include "platform/x11/x11_errors.h"

#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include <unistd.h>

#include <cstdlib>

namespace x11 {
namespace {

// Keys only while an edit field is open: otherwise they go on to the host's
// windows, whose shortcuts work with the pointer over the editor too.
constexpr long windowEvents =
    ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | StructureNotifyMask;
// With the keyboard, whether it stays: the server takes it when the window
// is unmapped, the user when another window gets it.
constexpr long keyEvents = KeyPressMask | KeyReleaseMask | FocusChangeMask;

// XIDs use 29 bits; anything wider is no window number.
constexpr unsigned long largestWindowId = 0x1FFFFFFFul;

// The X font cursor that looks like each system cursor.
unsigned int cursorShapeOf(int systemCursorId) {
  // The cases are the numbers behind the IDC_ names in win_user.h.
  switch (systemCursorId) {
    case 32513: return XC_xterm;
    case 32514: return XC_watch;
    case 32515: return XC_crosshair;
    case 32516: return XC_sb_up_arrow;
    case 32642: return XC_bottom_right_corner;
    case 32643: return XC_bottom_left_corner;
    case 32644: return XC_sb_h_double_arrow;
    case 32645: return XC_sb_v_double_arrow;
    case 32646: return XC_fleur;
    case 32648: return XC_X_cursor;
    case 32649: return XC_hand2;
    // The arrow, 32512, lands here together with any number that has no case.
    default: return XC_left_ptr;
  }
}

// What a forked child inherited of a connection. Xlib frees a connection's
// memory, and a graphics context's, only as it sends their end to the
// server over the parent's socket; they stay here instead, where they
// count as reachable.
struct Inherited {
  Display* connection;
  GC gc;
};
std::vector<Inherited>& inheritedConnections() {
  static std::vector<Inherited>* list = new std::vector<Inherited>;
  return *list;
}

}  // namespace

std::unique_ptr<EditorWindow> EditorWindow::open(unsigned long parent, int width, int height) {
  if (parent == 0 || parent > largestWindowId || width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<EditorWindow> w(new EditorWindow);
  // A create that stops halfway needs no cleanup here: the destructor tests what was made before
  // releasing it.
  if (!w->create(parent, width, height)) return nullptr;
  return w;
}

bool EditorWindow::create(unsigned long parentWindow, int w, int h) {
  opener = getpid();
  connection = XOpenDisplay(nullptr);
  if (!connection) return false;
  keepHostAliveWhenLost(connection);
  parent = parentWindow;
  width = w;
  height = h;
  {
    ErrorTrap trap(connection);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(connection, parent, &attributes) || trap.failed()) return false;
    Visual* visual = attributes.visual;
    if (!visual || (visual->c_class != TrueColor && visual->c_class != DirectColor)) return false;
    format = PixelFormat(visual, attributes.depth);

    // The child takes the parent's visual and depth, so it needs a colormap
    // of that visual (the parent's own, or one of its own when the parent
    // has none) and a border pixel: the server refuses a child of another
    // visual than the screen's default that copies them from nowhere.
    Colormap colormap = attributes.colormap;
    if (colormap == 0) colormap = ownColormap = XCreateColormap(connection, parent, visual, AllocNone);
    XSetWindowAttributes set{};
    set.event_mask = windowEvents;
    set.background_pixel = format.valueOf(0);
    set.border_pixel = 0;
    set.colormap = colormap;
    child = XCreateWindow(connection, parent, 0, 0, static_cast<unsigned>(width),
                          static_cast<unsigned>(height), 0, attributes.depth, InputOutput, visual,
                          CWEventMask | CWBackPixel | CWBorderPixel | CWColormap, &set);
    if (trap.failed()) return false;
    childAlive = true;
    gc = XCreateGC(connection, child, 0, nullptr);
    char* data = static_cast<char*>(std::calloc(static_cast<size_t>(width) * height, 4));
    image = data ? XCreateImage(connection, visual, static_cast<unsigned>(attributes.depth),
                                ZPixmap, 0, data, static_cast<unsigned>(width),
                                static_cast<unsigned>(height), 32, 0)
                 : nullptr;
    if (!image) {
      std::free(data);
      return false;
    }
    // Only what differs from black is ever written: the rest must already
    // be black in the window's own format, whose alpha (in a 32-bit
    // visual) is no zero.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) XPutPixel(image, x, y, format.valueOf(0));
    defineCursor(32512);
    XMapWindow(connection, child);
    if (trap.failed()) return false;
  }

  topLevel = headless::createStandInTopLevel(width, height);
  if (!topLevel) return false;
  // Its copy of what the window shows starts black, as the child's
  // background is.
  picture = std::make_unique<headless::WindowTreePicture>(topLevel, width, height);
  return true;
}

EditorWindow::~EditorWindow() {
  if (topLevel) {
    HWND dying = topLevel;
    topLevel = nullptr;
    DestroyWindow(dying);
  }
  if (!connection) return;
  if (getpid() != opener) {
    letGoOfInherited();
    return;
  }
  {
    // Also on a lost connection, where Xlib only frees its own records of
    // the graphics context and the cursors.
    ErrorTrap trap(connection);
    for (const CursorEntry& c : cursors) XFreeCursor(connection, c.cursor);
    if (gc) XFreeGC(connection, gc);
    if (child && !connectionLost(connection)) XDestroyWindow(connection, child);
    if (ownColormap && !connectionLost(connection)) XFreeColormap(connection, ownColormap);
  }
  if (image) XDestroyImage(image);  // frees the pixels too
  {
    ErrorTrap trap(connection, ErrorTrap::ReadingOnly);
    XCloseDisplay(connection);
  }
  forgetDisplay(connection);
}

void EditorWindow::letGoOfInherited() {
  // The image lives in this process alone.
  if (image) XDestroyImage(image);
  // The socket is shared with the parent, which goes on using it: closing
  // this process's descriptor sends nothing and leaves the parent's
  // connection open, and a child that lives on does not keep the server's
  // end open once the parent has closed it (the server would keep the
  // parent's windows until the child ended).
  close(ConnectionNumber(connection));
  inheritedConnections().push_back(Inherited{connection, gc});
  forgetDisplay(connection);
}

// The check made before requests on the child; childAlive alone is not enough, as the connection
// can be lost too.
bool EditorWindow::showing() const { return childAlive && !connectionLost(connection); }

bool EditorWindow::viewable() const {
  if (!showing()) return false;
  ErrorTrap trap(connection);
  XWindowAttributes attributes;
  return XGetWindowAttributes(connection, child, &attributes) && !trap.failed() &&
         attributes.map_state == IsViewable;
}

void EditorWindow::present(bool all) {
  if (!showing() || !image || !picture) return;
  const std::vector<RECT> toSend = picture->updateShown(
      [this](int x, int y, uint32_t pixel) { XPutPixel(image, x, y, format.valueOf(pixel)); });
  if (toSend.empty() && !all) return;
  ErrorTrap trap(connection);
  // An exposure: the whole window again, from what it shows.
  if (all) {
    XPutImage(connection, child, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    return;
  }
  for (const RECT& r : toSend)
    XPutImage(connection, child, gc, image, r.left, r.top, r.left, r.top, static_cast<unsigned>(r.right - r.left),
              static_cast<unsigned>(r.bottom - r.top));
}

void EditorWindow::defineCursor(int systemCursorId) {
  if (!showing()) return;
  ErrorTrap trap(connection);
  Cursor cursor = 0;
  for (const CursorEntry& c : cursors)
    if (c.id == systemCursorId) cursor = c.cursor;
  // Each system cursor is made once and kept in the list until the destructor frees it.
  if (!cursor) {
    cursor = XCreateFontCursor(connection, cursorShapeOf(systemCursorId));
    cursors.push_back(CursorEntry{systemCursorId, cursor});
  }
  XDefineCursor(connection, child, cursor);
}

void EditorWindow::takeKeyboard() {
  // A second call while the keyboard is held would record the child itself as the window to give
  // the focus back to.
  if (keyboardHeld || !showing()) return;
  ErrorTrap trap(connection);
  XGetInputFocus(connection, &focusBefore, &revertBefore);
  // XSelectInput replaces the whole mask, so the usual events must be named again. Keys are
  // selected before the focus moves, so that none is missed.
  XSelectInput(connection, child, windowEvents | keyEvents);
  XSetInputFocus(connection, child, RevertToParent, CurrentTime);
  keyboardHeld = true;
}

void EditorWindow::giveKeyboardBack() {
  if (!keyboardHeld) return;
  // Cleared even when the window is gone, so the state does not stay held.
  keyboardHeld = false;
  if (!showing()) return;
  ErrorTrap trap(connection);
  XSelectInput(connection, child, windowEvents);
  Window now = 0;
  int revert = 0;
  // A saved focus of 0, meaning none, is given back as PointerRoot.
  XGetInputFocus(connection, &now, &revert);
  // Only if the user has not put it elsewhere meanwhile; a window that has
  // gone since is refused by the server, which the trap takes.
  if (now == child) XSetInputFocus(connection, focusBefore ? focusBefore : PointerRoot, revertBefore, CurrentTime);
}

bool EditorWindow::toRoot(int x, int y, int& rootX, int& rootY) const {
  if (!showing()) return false;
  ErrorTrap trap(connection);
  Window through = 0;
  XWindowAttributes attributes;
  // Supplies the root of the child's own screen, which need not be the default one. The outputs
  // count only when the result is true.
  if (!XGetWindowAttributes(connection, child, &attributes)) return false;
  return XTranslateCoordinates(connection, child, attributes.root, x, y, &rootX, &rootY, &through) &&
         !trap.failed();
}

}  // namespace x11
