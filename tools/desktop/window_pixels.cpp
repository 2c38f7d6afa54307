#include "tools/desktop/window_pixels.h"

#include <cstring>

bool readWindowPixels(HWND window, int32_t& width, int32_t& height, std::vector<uint32_t>& pixels) {
  RECT client{};
  if (!IsWindow(window) || !GetClientRect(window, &client)) return false;
  const int32_t w = client.right - client.left, h = client.bottom - client.top;
  if (w <= 0 || h <= 0) return false;

  HDC source = GetDC(window);
  if (!source) return false;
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
  bool read = false;
  if (section && bits) {
    HGDIOBJ old = SelectObject(memory, section);
    if (BitBlt(memory, 0, 0, w, h, source, 0, 0, SRCCOPY)) {
      GdiFlush();
      width = w;
      height = h;
      pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
      std::memcpy(pixels.data(), bits, pixels.size() * sizeof(uint32_t));
      // A 32-bit DIB holds blue, green, red and a byte nothing fills: the
      // same order as 0x00RRGGBB read as a little-endian word.
      for (uint32_t& p : pixels) p &= 0xFFFFFFu;
      read = true;
    }
    SelectObject(memory, old);
  }
  if (section) DeleteObject(section);
  if (memory) DeleteDC(memory);
  ReleaseDC(window, source);
  return read;
}
