// The picture of a top-level window with the windows inside it, as a
// screen shows them (later windows over earlier ones, each clipped by its
// parents), and which parts of it changed: what a window system needs to
// show a tree of the stand-in's windows in one real window. Never included
// by plug-in code.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <vector>

namespace headless {

// Whether a window is the top-level or lies inside it.
bool isInTree(HWND window, HWND topLevel);
// A window's rectangle in its top-level's client coordinates.
RECT rectInTopLevel(HWND window, HWND topLevel);
// The part of a window that shows, in the top-level's client coordinates:
// its rectangle clipped by its parents; empty when it or a parent is
// hidden.
RECT shownRectOf(HWND window, HWND topLevel);

class WindowTreePicture {
 public:
  WindowTreePicture(HWND topLevel, int width, int height)
      : topLevel(topLevel), width(width), height(height) {}

  // The rectangles of the picture (top-level client coordinates, within
  // it) that may differ from when this was last asked: where windows of
  // the tree were drawn, and where a window came, went, moved, showed or
  // hid. Empty, at the cost of one comparison, when no window anywhere
  // changed; the first call answers every window's place.
  std::vector<RECT> takeChanges();
  // The picture's pixels (0x00RRGGBB) inside a rectangle of it, row by
  // row, into room for its width times its height.
  void compose(const RECT& part, uint32_t* pixels) const;

 private:
  struct Place {
    HWND window;
    RECT shown;
  };

  HWND topLevel;
  int width, height;
  bool looked = false;
  uint64_t changesSeen = 0;
  std::vector<Place> places;
};

}  // namespace headless
