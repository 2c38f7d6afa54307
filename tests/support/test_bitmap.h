// Pictures made by a test, given to controls as bitmaps: a ResourceBitmap of
// a number the module does not have, with a bitmap of the test's own put in
// its place (it is deleted with the ResourceBitmap, as a loaded one is).
// Only platform calls, so portable tests can use it.
#pragma once

#include "platform/win32.h"
#include "widgets/resource_bitmap.h"

constexpr int32_t noSuchResource = 4321;

inline ResourceBitmap* makeTestBitmap(int width, int height, COLORREF color) {
  ResourceBitmap* picture = new ResourceBitmap(noSuchResource);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(color);
  RECT all{0, 0, width, height};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, previous);
  DeleteDC(dc);
  picture->handle = bitmap;
  picture->width = width;
  picture->height = height;
  return picture;
}
