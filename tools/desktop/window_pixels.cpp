/*
 * Blits a window's client area into a DIB section and unpacks its 32-bit words into a Raster; a
 * step that fails leaves the 0 by 0 picture as the answer.
 */
#include "tools/desktop/window_pixels.h"

#include <cstdint>

Raster readWindowPixels(HWND window) {
  RECT client{};
  if (!IsWindow(window) || !GetClientRect(window, &client)) return Raster(0, 0);
  const int w = client.right - client.left, h = client.bottom - client.top;
  if (w <= 0 || h <= 0) return Raster(0, 0);

  HDC source = GetDC(window);
  if (!source) return Raster(0, 0);
  HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = memory ? CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  Raster picture(0, 0);
  if (section && bits) {
    HGDIOBJ old = SelectObject(memory, section);
    if (BitBlt(memory, 0, 0, w, h, source, 0, 0, SRCCOPY)) {
      // GDI may still hold the blit in its queue, so it is flushed before the section's memory is
      // read directly.
      GdiFlush();
      // A 32-bit DIB holds blue, green, red and a byte nothing fills: the
      // same order as 0x00RRGGBB read as a little-endian word.
      const uint32_t* row = static_cast<const uint32_t*>(bits);
      picture = Raster(w, h);
      // Rows of 32-bit pixels need no padding, so the next row starts exactly w words on.
      for (int y = 0; y < h; ++y, row += w)
        for (int x = 0; x < w; ++x) picture.set(x, y, rgbOfPixel(row[x]));
    }
    // A bitmap cannot be deleted while a device context has it selected, so the old one goes back
    // first.
    SelectObject(memory, old);
  }
  if (section) DeleteObject(section);
  if (memory) DeleteDC(memory);
  ReleaseDC(window, source);
  return picture;
}
