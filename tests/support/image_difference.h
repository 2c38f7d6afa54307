// Where two pictures of the editor differ, and a report of it that says
// what was seen.
#pragma once

#include "host/geometry.h"
#include "tools/image/raster.h"

#include <string>
#include <vector>

struct PixelDifference {
  int32_t x;
  int32_t y;
  Rgb mine;
  Rgb other;
};

struct ImageDifference {
  bool sameSize = true;
  size_t count = 0;                     // differing pixels outside the masks
  Rect bounds{0, 0, 0, 0};              // around them; empty when there are none
  std::vector<PixelDifference> first;   // the first few, row by row

  // "n pixels differ within (l,t)-(r,b); first at x,y: 0x.. here, 0x.. there ..."
  std::string describe() const;
};

// Compares pixel by pixel, leaving out the masked rectangles.
ImageDifference differenceOf(const Raster& mine, const Raster& other,
                             const std::vector<Rect>& masks = {});

// Differing pixels that lie outside every allowed rectangle, and the allowed
// rectangles in which nothing differs: what a change touched that it should
// not have, and what it should have touched but did not.
struct ChangeCheck {
  ImageDifference outside;
  std::vector<Rect> untouched;
  std::string describe() const;
  bool ok() const { return outside.sameSize && outside.count == 0 && untouched.empty(); }
};
ChangeCheck checkChange(const Raster& before, const Raster& after,
                        const std::vector<Rect>& expected);

// Where the text in an area is: the pixels whose brightest channel is far
// from that of the area's background (read just inside its corner). Empty
// (right <= left) when there is none.
Rect inkBounds(const Raster& image, const Rect& area);
