// The drawing part of the test interface: what contexts, bitmaps and windows
// show, PNG files of it, live GDI objects and bitmap resources made by a test.
#include "platform/headless/testing_gdi.h"

#include "platform/headless/gdi_objects.h"
#include "platform/headless/registered_bitmaps.h"
#include "platform/win32.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
// The library is compiled here with its own warnings left alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace headless {
namespace {
// Copies what contexts, bitmaps and windows show into Image values, which stay valid after their
// source is gone, and turns such pictures into PNG files or bitmap resources. A window is read
// through its context and a context through its surface; one that cannot be found gives an empty
// image. Pixels are 0x00RRGGBB, top row first, and each encoder reorders them for its format.
Image imageOfSurface(const gdi::Surface& s) {
  Image image;
  if (!s.pixels) return image;
  image.width = s.width;
  image.height = s.height;
  image.pixels.assign(s.pixels, s.pixels + static_cast<size_t>(s.width) * s.height);
  return image;
}

void putLittleEndian(std::vector<unsigned char>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// An uncompressed 24-bit bottom-up BMP file of the picture.
std::vector<unsigned char> encodeBmp(const Image& picture) {
  std::vector<unsigned char> out;
  // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and are stored in 16,
  // while 4 pixels take 12 and need no padding.
  uint32_t rowBytes = (static_cast<uint32_t>(picture.width) * 3 + 3) & ~3u;
  uint32_t dataBytes = rowBytes * static_cast<uint32_t>(picture.height);
  out.push_back('B');
  out.push_back('M');
  // The pixels start after 14 bytes of file header and 40 of picture header, hence 54. A 2 by 2
  // picture has rows of 8 bytes, so its file is 54 + 16 = 70 bytes long.
  putLittleEndian(out, 54 + dataBytes, 4);
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, 54, 4);
  putLittleEndian(out, 40, 4);
  putLittleEndian(out, static_cast<uint32_t>(picture.width), 4);
  putLittleEndian(out, static_cast<uint32_t>(picture.height), 4);
  putLittleEndian(out, 1, 2);
  putLittleEndian(out, 24, 2);
  for (int i = 0; i < 6; ++i) putLittleEndian(out, 0, 4);
  // The height was written as a positive number, which in a BMP means that the bottom row comes
  // first.
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) {
      uint32_t p = picture.at(x, y);
      // Low byte first gives the blue, green, red order of a BMP: 0x00112233 is stored as 33 22
      // 11.
      out.push_back(static_cast<unsigned char>(p));
      out.push_back(static_cast<unsigned char>(p >> 8));
      out.push_back(static_cast<unsigned char>(p >> 16));
    }
    for (uint32_t pad = static_cast<uint32_t>(picture.width) * 3; pad < rowBytes; ++pad)
      out.push_back(0);
  }
  return out;
}
}  // namespace

Image imageOfContext(HDC dc) {
  gdi::DeviceContext* c = gdi::findContext(dc);
  return c ? imageOfSurface(gdi::surfaceOf(*c)) : Image{};
}

Image imageOfBitmap(HBITMAP bitmap) {
  Image image;
  if (gdi::Bitmap* b = gdi::findBitmap(bitmap)) {
    image.width = b->width;
    image.height = b->height;
    image.pixels = b->pixels;
  }
  return image;
}

Image imageOfWindow(HWND window) {
  HDC dc = GetDC(window);
  // The pixels are copied here, before the context they are read through is given back.
  Image image = imageOfContext(dc);
  ReleaseDC(window, dc);
  return image;
}

bool savePng(const Image& image, const std::string& path) {
  // The signs are checked first, so the conversions to size_t never meet a negative number, and
  // the size check keeps the writer from reading past the pixels.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    return false;
  std::vector<unsigned char> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (uint32_t p : image.pixels) {
    // PNG wants red first, the reverse of encodeBmp: 0x00112233 becomes 11 22 33.
    rgb.push_back(static_cast<unsigned char>(p >> 16));
    rgb.push_back(static_cast<unsigned char>(p >> 8));
    rgb.push_back(static_cast<unsigned char>(p));
  }
  return stbi_write_png(path.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3) != 0;
}

int liveGdiObjectCount(int type) {
  int n = gdi::liveObjectCount(type);
  // Contexts are counted apart from the other objects, so they are added only when the type asks
  // for everything (0) or for a kind of context.
  if (type == 0 || type == OBJ_DC || type == OBJ_MEMDC) n += gdi::liveContextCount(type);
  return n;
}

void registerBitmapResource(int number, const Image& picture) {
  // A picture that is empty or whose pixels do not match its size is ignored, and whatever the
  // number had before stays.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height)
    return;
  registeredBitmapFiles()[number] = encodeBmp(picture);
}

void unregisterBitmapResources() { registeredBitmapFiles().clear(); }

}  // namespace headless
