#include "platform/x11/x11_editor_window.h"

#include "platform/headless/testing.h"
#include "platform/headless/window_table.h"
#include "platform/headless/window_tree_picture.h"
#include "platform/x11/x11_errors.h"

#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace x11 {
namespace {

const char standInClass[] = "Trembix2DisplayWindow";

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
    defineCursor(32512);
    XMapWindow(connection, child);
    if (trap.failed()) return false;
  }

  if (!headless::isClassRegistered(standInClass)) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = standInClass;
    RegisterClassA(&windowClass);
  }
  topLevel = CreateWindowExA(0, standInClass, "", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                             nullptr, nullptr);
  if (!topLevel) return false;
  picture = std::make_unique<headless::WindowTreePicture>(topLevel, width, height);
  shown.assign(static_cast<size_t>(width) * height, 0);  // the child's background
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

bool EditorWindow::showing() const { return childAlive && !connectionLost(connection); }

bool EditorWindow::viewable() const {
  if (!showing()) return false;
  ErrorTrap trap(connection);
  XWindowAttributes attributes;
  return XGetWindowAttributes(connection, child, &attributes) && !trap.failed() &&
         attributes.map_state == IsViewable;
}

bool EditorWindow::holds(HWND window) const { return headless::isInTree(window, topLevel); }

HWND EditorWindow::windowAt(int x, int y, POINT& local) const {
  HWND found = topLevel;
  RECT foundRect{0, 0, width, height};
  // Children are made after their parents, and later windows lie above
  // earlier ones: the last window that shows at the point is the one.
  for (HWND w : headless::allWindows()) {
    if (w == topLevel || !holds(w)) continue;
    RECT shown = headless::shownRectOf(w, topLevel);
    if (x >= shown.left && x < shown.right && y >= shown.top && y < shown.bottom) {
      found = w;
      foundRect = headless::rectInTopLevel(w, topLevel);
    }
  }
  local = POINT{x - foundRect.left, y - foundRect.top};
  return found;
}

HWND EditorWindow::childAt(int x, int y) const {
  HWND found = nullptr;
  for (HWND w : headless::allWindows()) {
    if (GetParent(w) != topLevel) continue;
    RECT shown = headless::shownRectOf(w, topLevel);
    if (x >= shown.left && x < shown.right && y >= shown.top && y < shown.bottom) found = w;
  }
  return found;
}

void EditorWindow::paintPending() {
  // Most idles find no window waiting anywhere.
  if (headless::windowNeedingPaint(nullptr)) {
    // A paint may make another window wait (an edit field asks its parent
    // for colours); a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
      bool painted = false;
      for (HWND w : headless::allWindows()) {
        headless::Window* record = headless::findWindow(w);
        if (!record || !record->hasUpdateRegion || !holds(w)) continue;
        SendMessageA(w, WM_PAINT, 0, 0);
        // A window that painted nothing must not ask again and again.
        if (headless::Window* after = headless::findWindow(w)) {
          if (after->hasUpdateRegion) headless::validateWindow(w);
        }
        painted = true;
      }
      if (!painted) break;
    }
  }
  present();
}

void EditorWindow::present(bool all) {
  if (!showing() || !image || !picture) return;
  const std::vector<RECT> changed = picture->takeChanges();
  if (changed.empty() && !all) return;
  ErrorTrap trap(connection);
  std::vector<uint32_t> now;
  for (const RECT& r : changed) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0 || r.left < 0 || r.top < 0 || r.right > width || r.bottom > height) continue;
    now.resize(static_cast<size_t>(w) * h);
    picture->compose(r, now.data());
    // Of what was drawn there, only the pixels that differ from what the
    // window shows are sent: the smallest rectangle around them.
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y) {
      const uint32_t* drawn = now.data() + static_cast<size_t>(y) * w;
      uint32_t* showing = shown.data() + static_cast<size_t>(r.top + y) * width + r.left;
      for (int x = 0; x < w; ++x) {
        if (drawn[x] == showing[x]) continue;
        showing[x] = drawn[x];
        XPutPixel(image, r.left + x, r.top + y, format.valueOf(drawn[x]));
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    if (right < left || all) continue;
    XPutImage(connection, child, gc, image, r.left + left, r.top + top, r.left + left, r.top + top,
              static_cast<unsigned>(right - left + 1), static_cast<unsigned>(bottom - top + 1));
  }
  // An exposure: the whole window again, from what it shows.
  if (all)
    XPutImage(connection, child, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
}

void EditorWindow::defineCursor(int systemCursorId) {
  if (!showing()) return;
  ErrorTrap trap(connection);
  Cursor cursor = 0;
  for (const CursorEntry& c : cursors)
    if (c.id == systemCursorId) cursor = c.cursor;
  if (!cursor) {
    cursor = XCreateFontCursor(connection, cursorShapeOf(systemCursorId));
    cursors.push_back(CursorEntry{systemCursorId, cursor});
  }
  XDefineCursor(connection, child, cursor);
}

void EditorWindow::takeKeyboard() {
  if (keyboardHeld || !showing()) return;
  ErrorTrap trap(connection);
  XGetInputFocus(connection, &focusBefore, &revertBefore);
  XSelectInput(connection, child, windowEvents | keyEvents);
  XSetInputFocus(connection, child, RevertToParent, CurrentTime);
  keyboardHeld = true;
}

void EditorWindow::giveKeyboardBack() {
  if (!keyboardHeld) return;
  keyboardHeld = false;
  if (!showing()) return;
  ErrorTrap trap(connection);
  XSelectInput(connection, child, windowEvents);
  Window now = 0;
  int revert = 0;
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
  if (!XGetWindowAttributes(connection, child, &attributes)) return false;
  return XTranslateCoordinates(connection, child, attributes.root, x, y, &rootX, &rootY, &through) &&
         !trap.failed();
}

}  // namespace x11
