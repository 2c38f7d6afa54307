#include "platform/x11/x11_popup_menu.h"

#include "platform/headless/testing.h"
#include "platform/x11/x11_errors.h"

#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace x11 {
namespace {

constexpr int itemHeight = 18;
constexpr int separatorHeight = 7;
constexpr int checkRoom = 20;   // left of the text, where the check mark goes
constexpr int rightRoom = 16;
constexpr int border = 1;
constexpr COLORREF menuFace = RGB(240, 240, 240);
constexpr COLORREF menuText = RGB(0, 0, 0);
constexpr COLORREF greyedText = RGB(109, 109, 109);
constexpr COLORREF edge = RGB(151, 151, 151);
// How often an open menu looks whether the editor's window still shows.
constexpr uint32_t lookPeriodMs = 100;

bool choosable(const headless::MenuItem& item) {
  return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

struct Layout {
  std::vector<RECT> places;  // one an item, in the menu's own coordinates
  int width = 0;
  int height = 0;
};

// Items go down in columns; a break starts the next column to the right.
Layout layOut(const std::vector<headless::MenuItem>& items, HDC dc) {
  Layout l;
  std::vector<int> columnOf(items.size(), 0);
  std::vector<int> columnWidths(1, 0);
  int column = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0 && (items[i].flags & (MF_MENUBREAK | MF_MENUBARBREAK))) {
      ++column;
      columnWidths.push_back(0);
    }
    columnOf[i] = column;
    RECT measured{0, 0, 0, 0};
    if (!items[i].text.empty())
      DrawTextA(dc, items[i].text.c_str(), static_cast<int>(items[i].text.size()), &measured,
                DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    columnWidths[column] =
        std::max(columnWidths[column], checkRoom + static_cast<int>(measured.right - measured.left) + rightRoom);
  }
  std::vector<int> left(columnWidths.size(), border);
  for (size_t c = 1; c < columnWidths.size(); ++c) left[c] = left[c - 1] + columnWidths[c - 1];
  std::vector<int> y(columnWidths.size(), border);
  for (size_t i = 0; i < items.size(); ++i) {
    int c = columnOf[i];
    int h = (items[i].flags & MF_SEPARATOR) ? separatorHeight : itemHeight;
    l.places.push_back(RECT{left[c], y[c], left[c] + columnWidths[c], y[c] + h});
    y[c] += h;
    l.height = std::max(l.height, y[c] + border);
  }
  l.width = left.back() + columnWidths.back() + border;
  l.height = std::max(l.height, 2 * border + 1);
  return l;
}

void drawCheck(HDC dc, const RECT& place, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = SelectObject(dc, pen);
  int x = place.left + 6, y = place.top + itemHeight / 2;
  for (int d = 0; d < 2; ++d) {
    MoveToEx(dc, x, y + d, nullptr);
    LineTo(dc, x + 3, y + 3 + d);
    LineTo(dc, x + 9, y - 3 + d);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

void fill(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void drawMenu(HDC dc, const std::vector<headless::MenuItem>& items, const Layout& l, int highlighted) {
  fill(dc, RECT{0, 0, l.width, l.height}, edge);
  fill(dc, RECT{border, border, l.width - border, l.height - border}, menuFace);
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < items.size(); ++i) {
    const headless::MenuItem& item = items[i];
    const RECT& place = l.places[i];
    if (item.flags & MF_SEPARATOR) {
      fill(dc, RECT{place.left + 2, place.top + separatorHeight / 2, place.right - 2,
                    place.top + separatorHeight / 2 + 1},
           edge);
      continue;
    }
    bool lit = static_cast<int>(i) == highlighted;
    if (lit) fill(dc, place, GetSysColor(COLOR_HIGHLIGHT));
    COLORREF color = !choosable(item) ? greyedText : lit ? GetSysColor(COLOR_HIGHLIGHTTEXT) : menuText;
    if (item.flags & MF_CHECKED) drawCheck(dc, place, color);
    SetTextColor(dc, color);
    RECT text{place.left + checkRoom, place.top, place.right - rightRoom, place.bottom};
    DrawTextA(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  }
}

int itemAt(const Layout& l, const std::vector<headless::MenuItem>& items, int x, int y) {
  for (size_t i = 0; i < l.places.size(); ++i) {
    const RECT& r = l.places[i];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom && choosable(items[i]))
      return static_cast<int>(i);
  }
  return -1;
}

int step(const std::vector<headless::MenuItem>& items, int from, int direction) {
  int n = static_cast<int>(items.size());
  int i = from;
  for (int tries = 0; tries < n; ++tries) {
    i = i < 0 ? (direction > 0 ? 0 : n - 1) : (i + direction + n) % n;
    if (choosable(items[i])) return i;
  }
  return from;
}

// The face the system draws its menus in, near enough.
HFONT createMenuFont() {
  LOGFONTA face{};
  face.lfHeight = -12;
  face.lfWeight = FW_NORMAL;
  std::snprintf(face.lfFaceName, sizeof face.lfFaceName, "%s", "Arial");
  return CreateFontIndirectA(&face);
}

// The menu's picture, drawn by the stand-in, in the display's pixels.
class MenuPicture {
 public:
  MenuPicture(const Layout& l) : screen(GetDC(nullptr)), dc(CreateCompatibleDC(screen)) {
    bitmap = CreateCompatibleBitmap(screen, l.width, l.height);
    oldBitmap = SelectObject(dc, bitmap);
    font = createMenuFont();
    oldFont = SelectObject(dc, font);
  }
  ~MenuPicture() {
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  }
  HDC context() const { return dc; }

 private:
  HDC screen;
  HDC dc;
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  HFONT font = nullptr;
  HGDIOBJ oldFont = nullptr;
};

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

  // Puts the stand-in's picture on the window, in the window's own pixels.
  void show(const headless::Image& pixels) {
    if (!shown) return;
    for (int py = 0; py < pixels.height && py < height; ++py)
      for (int px = 0; px < pixels.width && px < width; ++px)
        XPutPixel(image, px, py, format.valueOf(pixels.at(px, py)));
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

  // Measured in a context of its own, since the picture's size follows.
  Layout layout;
  {
    HDC screen = GetDC(nullptr);
    HDC measure = CreateCompatibleDC(screen);
    HFONT font = createMenuFont();
    HGDIOBJ old = SelectObject(measure, font);
    layout = layOut(items, measure);
    SelectObject(measure, old);
    DeleteObject(font);
    DeleteDC(measure);
    ReleaseDC(nullptr, screen);
  }
  MenuPicture picture(layout);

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
  rootX = std::max(0, std::min(rootX, rootAttributes.width - layout.width));
  rootY = std::max(0, std::min(rootY, rootAttributes.height - layout.height));
  PopupWindow popup(display, childAttributes, rootX, rootY, layout.width, layout.height);
  if (!popup.showing()) return false;

  auto show = [&](int highlighted) {
    drawMenu(picture.context(), items, layout, highlighted);
    popup.show(headless::imageOfContext(picture.context()));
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

  const bool rightChooses = (flags & TPM_RIGHTBUTTON) != 0;
  int highlighted = -1;
  bool moved = false;        // the pointer went over the menu since it opened
  bool pressedInside = false;
  bool done = !grabbed, taken = false;
  // The editor's window is looked at now and then: hidden (the host's
  // window unmapped) it closes the menu, as its going does.
  uint32_t lastLook = GetTickCount();
  if (grabbed) show(highlighted);
  ErrorTrap reading(display, ErrorTrap::ReadingOnly);
  while (!done && !connectionLost(display) && editor.showing()) {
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
      case Expose: show(highlighted); break;
      // Taken away by another client.
      case UnmapNotify:
      case DestroyNotify: done = true; break;
      case MotionNotify: {
        int over = itemAt(layout, items, event.xmotion.x, event.xmotion.y);
        if (over >= 0) moved = true;
        if (over != highlighted) show(highlighted = over);
        break;
      }
      case ButtonPress: {
        const XButtonEvent& b = event.xbutton;
        bool inside = b.x >= 0 && b.y >= 0 && b.x < layout.width && b.y < layout.height;
        if (!inside) done = true;  // a press elsewhere closes the menu, choosing nothing
        else pressedInside = true;
        break;
      }
      case ButtonRelease: {
        const XButtonEvent& b = event.xbutton;
        bool counts = b.button == Button1 || (rightChooses && b.button == Button3);
        int over = itemAt(layout, items, b.x, b.y);
        // Releasing the press that opened the menu before going over it
        // leaves the menu open for a click.
        if (!counts || (!moved && !pressedInside)) break;
        if (over >= 0) {
          chosen = items[over].id;
          taken = true;
          done = true;
        } else if (b.x < 0 || b.y < 0 || b.x >= layout.width || b.y >= layout.height) {
          done = true;
        }
        break;
      }
      case KeyPress: {
        XKeyEvent key = event.xkey;
        KeySym symbol = XLookupKeysym(&key, 0);
        if (symbol == XK_Escape) {
          done = true;
        } else if (symbol == XK_Up || symbol == XK_KP_Up) {
          show(highlighted = step(items, highlighted, -1));
        } else if (symbol == XK_Down || symbol == XK_KP_Down) {
          show(highlighted = step(items, highlighted, 1));
        } else if ((symbol == XK_Return || symbol == XK_KP_Enter) && highlighted >= 0) {
          chosen = items[highlighted].id;
          taken = true;
          done = true;
        }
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
  return taken;
}

}  // namespace x11
