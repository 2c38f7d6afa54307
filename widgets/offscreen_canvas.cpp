/*
 * Builds a memory context with a bitmap selected into it, clears it to the background, and copies
 * parts of it to another canvas.
 */
#include "widgets/offscreen_canvas.h"

#include "widgets/editor_frame.h"

OffscreenCanvas::OffscreenCanvas(EditorFrame* owner, int32_t bitmapWidth, int32_t bitmapHeight,
                                 Color backgroundColor)
    : Canvas(owner, nullptr, nullptr),
      ownsBitmap(true),
      height(bitmapHeight),
      width(bitmapWidth),
      background(backgroundColor),
      bitmap(nullptr) {
  HWND frameWindow = owner ? owner->getWindow() : nullptr;
  HDC windowDc = GetDC(frameWindow);
  dc = CreateCompatibleDC(windowDc);
  // Made from the window's context: a new memory context holds a monochrome bitmap, so one
  // compatible with it would have no colours.
  bitmap = CreateCompatibleBitmap(windowDc, width, height);
  SelectObject(dc, bitmap);
  ReleaseDC(frameWindow, windowDc);
  // The outline covers the last column and row, which lie outside the
  // bitmap; fill and outline together cover every pixel inside it.
  setFillColor(background);
  setFrameColor(background);
  Rect all(0, 0, width, height);
  fillRect(all);
  drawRect(all);
}

OffscreenCanvas::~OffscreenCanvas() {
  // The context goes first, because GDI does not delete a bitmap that is still selected into one.
  DeleteDC(dc);
  if (ownsBitmap && bitmap) DeleteObject(bitmap);
}

void OffscreenCanvas::copyTo(Canvas* destination, Rect r, Point src) {
  if (!destination) return;
  BitBlt(destination->dc, r.left + destination->offset.x, r.top + destination->offset.y, r.width(),
         r.height(), dc, src.x, src.y, SRCCOPY);
}
