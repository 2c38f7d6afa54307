/*
 * Blits a window's client area into a 32-bit bitmap whose memory the program can read, then copies
 * that into an EditorImage.
 */
#include "tests/wine/window_capture.h"

#include <cstring>

EditorImage captureWindow(HWND window) {
  EditorImage image;
  RECT client;
  if (!IsWindow(window) || !GetClientRect(window, &client)) return image;
  const int width = client.right - client.left, height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return image;

  HDC source = GetDC(window);
  HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (section && bits) {
    HGDIOBJ old = SelectObject(memory, section);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // GDI may batch its calls, so the blit is flushed before the bitmap's memory is read.
    GdiFlush();
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    std::memcpy(image.pixels.data(), bits, image.pixels.size() * sizeof(uint32_t));
    // BI_RGB leaves the top byte undefined; cleared, equal colours compare equal.
    for (uint32_t& p : image.pixels) p &= 0xFFFFFFu;
    // A bitmap cannot be deleted while it is selected into a device context.
    SelectObject(memory, old);
  }
  if (section) DeleteObject(section);
  DeleteDC(memory);
  ReleaseDC(window, source);
  return image;
}
