// The drawing part of the headless platform's test interface: what a
// context, a bitmap or a window shows, PNG files of it, live GDI objects,
// and bitmap resources made by a test.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

// Pixels as 0x00RRGGBB, row by row from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// What a context draws on (its window or its selected bitmap); empty for the
// screen, a window that is gone, or a handle that is not a context.
Image imageOfContext(HDC dc);
Image imageOfBitmap(HBITMAP bitmap);
Image imageOfWindow(HWND window);
// Writes the image as a PNG file; false if it is empty or cannot be written.
bool savePng(const Image& image, const std::string& path);

// Pens, brushes, fonts, bitmaps and contexts alive now (stock objects not
// counted); with an OBJ_ type, only those of that type.
int liveGdiObjectCount(int type = 0);

// Makes a picture a bitmap resource of the module under a number, as if it
// were one of the embedded BMP files (it is stored as one and decoded again
// by LoadBitmapA). A registered number hides an embedded one.
void registerBitmapResource(int number, const Image& picture);
void unregisterBitmapResources();

}  // namespace headless
