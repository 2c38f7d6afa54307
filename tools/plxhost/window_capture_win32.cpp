// Pictures of windows on Windows: what the window's own device context
// shows, which covers the windows inside it, copied into a 32-bit DIB
// section.
#include "tools/plxhost/window_capture.h"

#include <cstring>

WindowPicture captureWindow(HWND window) {
  WindowPicture picture;
  RECT client{};
  if (!IsWindow(window) || !GetClientRect(window, &client)) return picture;
  const int width = client.right - client.left, height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return picture;

  HDC source = GetDC(window);
  if (!source) return picture;
  HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = memory ? CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0)
                           : nullptr;
  if (section && bits) {
    HGDIOBJ old = SelectObject(memory, section);
    if (BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY)) {
      GdiFlush();
      picture.width = width;
      picture.height = height;
      picture.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
      std::memcpy(picture.pixels.data(), bits, picture.pixels.size() * sizeof(uint32_t));
      // A 32-bit DIB holds blue, green, red and a byte nothing fills: the
      // same order as 0x00RRGGBB read as a little-endian word.
      for (uint32_t& p : picture.pixels) p &= 0xFFFFFFu;
    }
    SelectObject(memory, old);
  }
  if (section) DeleteObject(section);
  if (memory) DeleteDC(memory);
  ReleaseDC(window, source);
  return picture;
}
