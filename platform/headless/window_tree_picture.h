// The picture of a top-level window with the windows inside it, as a
// screen shows them (later windows over earlier ones, each clipped by its
// parents), and which parts of it changed: what a window system needs to
// show a tree of the stand-in's windows in one real window. Never included
// by plug-in code.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace headless {

class WindowTreePicture {
 public:
  WindowTreePicture(HWND topLevel, int width, int height)
      : topLevel(topLevel), width(width), height(height), shown(static_cast<size_t>(width) * height, 0) {}

  // The rectangles of the picture (top-level client coordinates, within
  // it) that may differ from when this was last asked: where windows of
  // the tree were drawn, and where a window came, went, moved, showed or
  // hid. Empty, at the cost of one comparison, when no window anywhere
  // changed; the first call answers every window's place.
  std::vector<RECT> takeChanges();
  // The picture's pixels (0x00RRGGBB) inside a rectangle of it, row by
  // row, into room for its width times its height.
  void compose(const RECT& part, uint32_t* pixels) const;

  // Brings the real window's copy of the picture up to date, which starts
  // black: composes the rectangles that changed and hands on, through put,
  // each pixel that differs from what the real window was given before.
  // Answers, for each such rectangle, the smallest one around its pixels
  // that differ: all that the real window must be sent.
  std::vector<RECT> updateShown(const std::function<void(int x, int y, uint32_t pixel)>& put);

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
  std::vector<uint32_t> shown;  // the picture as the real window has it
};

}  // namespace headless
