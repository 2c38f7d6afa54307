// A memory context with a colour bitmap compatible with the screen, to draw
// on and read back pixel by pixel with the platform's own calls.
#pragma once

#include "platform/win32.h"

#include <cstdint>

class MemorySurface {
 public:
  MemorySurface(int surfaceWidth, int surfaceHeight, COLORREF color = RGB(0, 0, 255))
      : width(surfaceWidth), height(surfaceHeight) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    previous = SelectObject(dc, bitmap);
    fill(color);
  }
  ~MemorySurface() {
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  MemorySurface(const MemorySurface&) = delete;
  MemorySurface& operator=(const MemorySurface&) = delete;

  void fill(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  COLORREF at(int x, int y) const { return GetPixel(dc, x, y) & 0xFFFFFF; }
  // Pixels of the rectangle [left, right) x [top, bottom) that have this colour.
  int count(COLORREF color, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += at(x, y) == color;
    return n;
  }
  int count(COLORREF color) const { return count(color, 0, 0, width, height); }

  int width;
  int height;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
};
