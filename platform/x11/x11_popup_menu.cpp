#include "platform/x11/x11_popup_menu.h"

#include "platform/mouse_buttons.h"
#include "platform/x11/x11_errors.h"

#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>

namespace x11 {
namespace {

// How often an open menu looks whether the editor's window still shows.
constexpr uint32_t lookPeriodMs = 100;

// The keys a menu answers to, by their X symbols.
bool menuKeyOf(KeySym symbol, headless::MenuOnScreen::Key& key) {
  switch (symbol) {
    case XK_Escape: key = headless::MenuOnScreen::Close; return true;
    case XK_Up:
    case XK_KP_Up: key = headless::MenuOnScreen::Up; return true;
    case XK_Down:
    case XK_KP_Down: key = headless::MenuOnScreen::Down; return true;
    case XK_Return:
    case XK_KP_Enter: key = headless::MenuOnScreen::Choose; return true;
    default: return false;
  }
}

unsigned buttonBitOf(unsigned int button) {
  switch (button) {
    case Button1: return MouseLeft;
    case Button2: return MouseMiddle;
    case Button3: return MouseRight;
    default: return 0;
  }
}

// The menu's window on the root of the editor's screen, with what it needs
// there. The root takes the screen's default visual with its colormap; a
// screen whose default visual is not true-colour gets the editor's visual
// with a colormap made for it, since a window of another visual than the
// root's, lent nothing, is refused. Every request is checked: a window that
// is not there would leave the menu waiting for events that never come.
class PopupWindow {
 public:
  PopupWindow(Display* display, const XWindowAttributes& editor, int x, int y, int width, int height)
      : display(display), width(width), height(height) {
    ErrorTrap trap(display);
    Screen* screen = editor.screen;
    Visual* visual = DefaultVisualOfScreen(screen);
    int depth = DefaultDepthOfScreen(screen);
    Colormap colormap = DefaultColormapOfScreen(screen);
    if (visual->c_class != TrueColor && visual->c_class != DirectColor) {
      visual = editor.visual;
      depth = editor.depth;
      colormap = ownColormap = XCreateColormap(display, editor.root, visual, AllocNone);
    }
    format = PixelFormat(visual, depth);
    XSetWindowAttributes set{};
    set.override_redirect = True;
    set.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                     KeyPressMask | KeyReleaseMask | StructureNotifyMask;
    set.background_pixel = format.valueOf(0);
    set.border_pixel = 0;
    set.colormap = colormap;
    window = XCreateWindow(display, editor.root, x, y, static_cast<unsigned>(width),
                           static_cast<unsigned>(height), 0, depth, InputOutput, visual,
                           CWOverrideRedirect | CWEventMask | CWBackPixel | CWBorderPixel | CWColormap, &set);
    if (trap.failed()) {
      window = 0;
      return;
    }
    arrow = XCreateFontCursor(display, XC_left_ptr);
    XDefineCursor(display, window, arrow);
    gc = XCreateGC(display, window, 0, nullptr);
    char* data = static_cast<char*>(std::calloc(static_cast<size_t>(width) * height, 4));
    image = data ? XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                                static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0)
                 : nullptr;
    if (!image) std::free(data);
    XMapRaised(display, window);
    shown = !trap.failed() && image;
  }
  ~PopupWindow() {
    ErrorTrap trap(display);
    if (!connectionLost(display)) {
      if (window) XDestroyWindow(display, window);
      if (ownColormap) XFreeColormap(display, ownColormap);
    }
    // Xlib's own records of these go on a lost connection too.
    if (gc) XFreeGC(display, gc);
    if (arrow) XFreeCursor(display, arrow);
    if (image) XDestroyImage(image);
  }
  PopupWindow(const PopupWindow&) = delete;
  PopupWindow& operator=(const PopupWindow&) = delete;

  // Whether the window was made and mapped.
  bool showing() const { return shown; }
  Window id() const { return window; }

  // The pointer and the keyboard, as the server answers: a grab's own
  // answer says success also when the request failed.
  bool grabPointer() {
    ErrorTrap trap(display);
    int answer = XGrabPointer(display, window, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                              GrabModeAsync, GrabModeAsync, None, arrow, CurrentTime);
    return answer == GrabSuccess && !trap.failed();
  }
  bool grabKeyboard() {
    ErrorTrap trap(display);
    int answer = XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    return answer == GrabSuccess && !trap.failed();
  }

  // Puts the stand-in's picture of the window's size on it, in the
  // window's own pixels.
  void show(const uint32_t* pixels) {
    if (!shown || !pixels) return;
    for (int py = 0; py < height; ++py)
      for (int px = 0; px < width; ++px)
        XPutPixel(image, px, py, format.valueOf(pixels[static_cast<size_t>(py) * width + px]));
    ErrorTrap trap(display);
    XPutImage(display, window, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
  }

 private:
  Display* display;
  int width, height;
  Window window = 0;
  Colormap ownColormap = 0;
  Cursor arrow = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  PixelFormat format;
  bool shown = false;
};

}  // namespace

bool runPopupMenu(EditorWindow& editor, const std::vector<headless::MenuItem>& items, UINT flags,
                  int x, int y, UINT_PTR& chosen) {
  Display* display = editor.display();
  if (items.empty() || !editor.showing()) return false;
  int rootX = 0, rootY = 0;
  if (!editor.toRoot(x, y, rootX, rootY)) return false;

  headless::MenuOnScreen menu(items, flags);

  XWindowAttributes rootAttributes;
  XWindowAttributes childAttributes;
  {
    ErrorTrap trap(display);
    if (!XGetWindowAttributes(display, editor.window(), &childAttributes) ||
        !XGetWindowAttributes(display, childAttributes.root, &rootAttributes) || trap.failed())
      return false;
  }
  if (childAttributes.map_state != IsViewable) return false;
  // Kept on the screen, as the system keeps its menus.
  rootX = std::max(0, std::min(rootX, rootAttributes.width - menu.width()));
  rootY = std::max(0, std::min(rootY, rootAttributes.height - menu.height()));
  PopupWindow popup(display, childAttributes, rootX, rootY, menu.width(), menu.height());
  if (!popup.showing()) return false;

  auto show = [&]() {
    popup.show(menu.draw());
    if (!connectionLost(display)) XFlush(display);
  };

  // The press that opened the menu still holds the pointer in the editor's
  // window; the menu takes it over, and the keyboard with it.
  // Without the pointer a press elsewhere would never close the menu, and
  // the host would wait in it for ever: a menu that cannot have it (another
  // client holds a grab) closes at once. Without the keyboard it still
  // works with the mouse.
  bool grabbed = false;
  for (int attempt = 0; attempt < 20 && !grabbed && !connectionLost(display); ++attempt) {
    grabbed = popup.grabPointer();
    if (!grabbed) poll(nullptr, 0, 10);
  }
  if (grabbed) popup.grabKeyboard();

  bool closedAway = !grabbed;  // the menu went without the user's word
  // The editor's window is looked at now and then: hidden (the host's
  // window unmapped) it closes the menu, as its going does.
  uint32_t lastLook = GetTickCount();
  if (grabbed) show();
  ErrorTrap reading(display, ErrorTrap::ReadingOnly);
  while (!closedAway && !menu.closed() && !connectionLost(display) && editor.showing()) {
    if (GetTickCount() - lastLook >= lookPeriodMs) {
      lastLook = GetTickCount();
      if (!editor.viewable()) break;
    }
    if (XPending(display) == 0) {
      pollfd watch{ConnectionNumber(display), POLLIN, 0};
      poll(&watch, 1, lookPeriodMs);
      if (connectionLost(display)) break;
      if (XPending(display) == 0) continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.xany.window == editor.window()) {
      if (event.type == DestroyNotify) editor.windowGone();
      if (event.type == Expose) editor.present(true);
      continue;
    }
    if (event.xany.window != popup.id()) continue;
    switch (event.type) {
      case Expose: show(); break;
      // Taken away by another client.
      case UnmapNotify:
      case DestroyNotify: closedAway = true; break;
      case MotionNotify:
        if (menu.pointerMoved(event.xmotion.x, event.xmotion.y)) show();
        break;
      case ButtonPress: menu.buttonPressed(event.xbutton.x, event.xbutton.y); break;
      case ButtonRelease:
        menu.buttonReleased(buttonBitOf(event.xbutton.button), event.xbutton.x, event.xbutton.y);
        break;
      case KeyPress: {
        XKeyEvent key = event.xkey;
        headless::MenuOnScreen::Key menuKey;
        if (menuKeyOf(XLookupKeysym(&key, 0), menuKey) && menu.keyPressed(menuKey)) show();
        break;
      }
      default: break;
    }
  }

  if (!connectionLost(display)) {
    ErrorTrap trap(display);
    XUngrabKeyboard(display, CurrentTime);
    XUngrabPointer(display, CurrentTime);
  }
  return menu.chose(chosen);
}

}  // namespace x11
