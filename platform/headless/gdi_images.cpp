// The drawing part of the test interface: what contexts, bitmaps and windows
// show, and PNG files of it.
#include "platform/headless/gdi_objects.h"
#include "platform/headless/testing.h"
#include "platform/headless/window_table.h"
#include "platform/win32.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
// The library is compiled here with its own warnings left alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace headless {
namespace {
// Copies pixels out of contexts, bitmaps and windows into Image values that own them, so a picture
// stays unchanged by later drawing. Windows are read through a temporary context, and savePng
// turns an Image into a file.
Image imageOfSurface(const gdi::Surface& s) {
  Image image;
  if (!s.pixels) return image;
  image.width = s.width;
  image.height = s.height;
  image.pixels.assign(s.pixels, s.pixels + static_cast<size_t>(s.width) * s.height);
  return image;
}
}  // namespace

Image imageOfContext(HDC dc) {
  gdi::DeviceContext* c = gdi::findContext(dc);
  return c ? imageOfSurface(gdi::surfaceOf(*c)) : Image{};
}

// Reads the bitmap's record directly, so it need not be selected anywhere. An unknown handle gives
// an empty image.
Image imageOfBitmap(HBITMAP bitmap) {
  Image image;
  if (gdi::Bitmap* b = gdi::findBitmap(bitmap)) {
    image.width = b->width;
    image.height = b->height;
    image.pixels = b->pixels;
  }
  return image;
}

// Releasing the context reports windowDrawn to the embedder even though this only reads. For an
// unknown window GetDC gives null, the image stays empty and the release does nothing.
Image imageOfWindow(HWND window) {
  HDC dc = GetDC(window);
  Image image = imageOfContext(dc);
  ReleaseDC(window, dc);
  return image;
}

bool savePng(const Image& image, const std::string& path) {
  // The writer reads width times height pixels without knowing the buffer's length, so a mismatch
  // must be stopped here.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    return false;
  std::vector<unsigned char> rgb;
  rgb.reserve(image.pixels.size() * 3);
  // Each 0x00RRGGBB pixel becomes three bytes in red, green, blue order: 0x00FF8000 gives 255,
  // 128, 0.
  for (uint32_t p : image.pixels) {
    rgb.push_back(static_cast<unsigned char>(p >> 16));
    rgb.push_back(static_cast<unsigned char>(p >> 8));
    rgb.push_back(static_cast<unsigned char>(p));
  }
  return stbi_write_png(path.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3) != 0;
}

}  // namespace headless
