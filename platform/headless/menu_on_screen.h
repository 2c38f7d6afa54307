// A popup menu of the stand-in as a window system shows it: it lays its
// items out, draws itself with the stand-in's GDI and follows the pointer
// and the keys until it closes, the same in every window system, which
// only puts its picture in a real window and reports what the user does
// there. Never included by plug-in code.
#pragma once

#include "platform/headless/menu_item.h"
#include "platform/win32.h"

#include <cstdint>
#include <vector>

namespace headless {

class MenuOnScreen {
 public:
  // The keys a menu answers to.
  enum Key { Up, Down, Choose, Close };

  // Items of a menu opened with TrackPopupMenu's flags.
  MenuOnScreen(const std::vector<MenuItem>& items, UINT flags);
  ~MenuOnScreen();
  MenuOnScreen(const MenuOnScreen&) = delete;
  MenuOnScreen& operator=(const MenuOnScreen&) = delete;

  int width() const { return menuWidth; }
  int height() const { return menuHeight; }
  // The menu drawn as it is now, its lit item lit: width times height
  // pixels (0x00RRGGBB), row by row, valid until the next call.
  const uint32_t* draw();

  // What the user does, in the menu's own coordinates. Those that answer
  // say whether the picture changed, so that it is drawn and shown again.
  bool pointerMoved(int x, int y);
  void buttonPressed(int x, int y);
  // button is the MouseButtons bit of the button released (0 for another).
  void buttonReleased(unsigned button, int x, int y);
  bool keyPressed(Key key);

  bool closed() const { return done; }
  // Whether an item was chosen, and its identifier.
  bool chose(UINT_PTR& id) const;

 private:
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < menuWidth && y < menuHeight; }
  int itemAt(int x, int y) const;
  void choose(int item);

  std::vector<MenuItem> items;
  std::vector<RECT> places;  // one an item, in the menu's own coordinates
  int menuWidth = 0;
  int menuHeight = 0;
  bool rightChooses = false;
  int lit = -1;
  bool moved = false;  // the pointer went over an item since the menu opened
  bool pressedInside = false;
  bool done = false;
  bool taken = false;
  UINT_PTR chosenId = 0;
  // The context the menu is drawn in, with what it selects.
  HDC screen = nullptr;
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  HFONT font = nullptr;
  HGDIOBJ oldFont = nullptr;
};

}  // namespace headless
