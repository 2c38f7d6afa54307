// A bitmap resource of the module, loaded by number, shared by reference
// counting, and drawn onto a canvas plainly or with pure white see-through.
#pragma once

#include "host/geometry.h"
#include "platform/win32.h"

#include <cstdint>

class Canvas;

class ResourceBitmap {
 public:
  // Loads the module's bitmap resource n; one that cannot be loaded leaves
  // the bitmap empty (0 x 0, draws nothing).
  explicit ResourceBitmap(int32_t n);

  void retain();
  // Drops one reference; the last one destroys the bitmap.
  void release();
  // Copies the rectangle's width and height of the picture, from source,
  // onto the canvas at r.
  void draw(Canvas* canvas, const Rect& r, const Point& source);
  // The same, but pixels of TransparentKeyColor leave the canvas unchanged.
  void drawTransparent(Canvas* canvas, const Rect& r, const Point& source);

  int32_t resourceId;
  int32_t referenceCount;
  int32_t width;
  int32_t height;
  HBITMAP handle;
  HBITMAP mask;  // built at the first transparent draw

  ResourceBitmap(const ResourceBitmap&) = delete;
  ResourceBitmap& operator=(const ResourceBitmap&) = delete;

 private:
  ~ResourceBitmap();
};

// A new monochrome bitmap, owned by the caller: white (1) where the bitmap's
// pixels equal the key colour, black (0) elsewhere.
HBITMAP createMask(HDC dc, HBITMAP bitmap, COLORREF key);
