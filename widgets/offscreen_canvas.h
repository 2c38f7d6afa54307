// A canvas over a memory context with a bitmap of its own, painted with a
// background colour when made. Controls that redraw often draw into one at
// their own size and copy it to the window in one transfer.
#pragma once

#include "widgets/canvas.h"

class OffscreenCanvas : public Canvas {
 public:
  // The frame's window supplies the context the memory context is made
  // compatible with.
  OffscreenCanvas(EditorFrame* frame, int32_t width, int32_t height, Color background);
  ~OffscreenCanvas() override;

  // One SRCCOPY transfer of the bitmap, from src, onto the destination at r
  // (moved by the destination's offset).
  void copyTo(Canvas* destination, Rect r, Point src);

  bool ownsBitmap;
  int32_t height;
  int32_t width;
  Color background;
  HBITMAP bitmap;
};
