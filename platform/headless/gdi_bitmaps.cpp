// Bitmaps of the headless stand-in: monochrome and colour bitmaps made by
// size, and the module's bitmap resources, decoded from the BMP files
// embedded at build time (or registered by a test).
#include "platform/headless/embedded_resources.h"
#include "platform/headless/gdi_objects.h"
#include "platform/headless/registered_bitmaps.h"
#include "platform/win32.h"

#include <map>
#include <string>

#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
// The library is compiled here with its own warnings left alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace headless {

// The table is built on the first call, so a caller that runs during static initialisation still
// finds it ready. The reference is to the one shared table, so a file added through it is seen by
// the next look-up in findResource.
std::map<int, std::vector<unsigned char>>& registeredBitmapFiles() {
  static std::map<int, std::vector<unsigned char>> table;
  return table;
}

namespace {

constexpr DWORD errorInvalidParameter = 87;
constexpr DWORD errorResourceNotFound = 1814;

// A registered file wins over an embedded one of the same number. The bytes stay owned by the
// table they came from, so a registered file must not be changed or removed while the caller reads
// them.
bool findResource(int number, const unsigned char** bytes, size_t* size) {
  auto it = registeredBitmapFiles().find(number);
  if (it != registeredBitmapFiles().end()) {
    *bytes = it->second.data();
    *size = it->second.size();
    return true;
  }
  const std::string name = std::to_string(number) + ".bmp";
  for (const EmbeddedFile* r = embeddedBitmaps; r->name; ++r)
    if (name == r->name) {
      *bytes = r->bytes;
      *size = r->size;
      return true;
    }
  return false;
}

}  // namespace
}  // namespace headless

using namespace headless::gdi;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  // Monochrome and 32-bit bitmaps only.
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) {
    setError(headless::errorInvalidParameter);
    return nullptr;
  }
  bool mono = bitsPerPixel == 1;
  // An empty size gives the shared default bitmap instead of a new one, and the bits are ignored.
  if (width == 0 || height == 0) return static_cast<HBITMAP>(defaultBitmap());
  HGDIOBJ handle = nullptr;
  Bitmap* b = newBitmap(width, height, mono, &handle);
  // Without bits the bitmap is handed out just as newBitmap left it.
  if (!b || !bits) return static_cast<HBITMAP>(handle);
  const unsigned char* in = static_cast<const unsigned char*>(bits);
  // Rows of device-dependent bitmaps are padded to 16 bits.
  size_t rowBytes = mono ? static_cast<size_t>((width + 15) / 16) * 2 : static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = in + rowBytes * y;
    for (int x = 0; x < width; ++x) {
      // In monochrome rows the leftmost pixel is the highest bit: x = 9 reads byte 1 with mask
      // 0x40. In 32-bit rows the bytes run blue, green, red, and the fourth is dropped, so 30 20
      // 10 FF (hex) becomes 0x102030.
      uint32_t& p = b->pixels[static_cast<size_t>(y) * width + x];
      if (mono)
        p = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFu : 0u;
      else
        p = row[4 * x] | (row[4 * x + 1] << 8) | (static_cast<uint32_t>(row[4 * x + 2]) << 16);
    }
  }
  return static_cast<HBITMAP>(handle);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  DeviceContext* c = findContext(dc);
  if (!c) return nullptr;
  if (width == 0 || height == 0) return static_cast<HBITMAP>(defaultBitmap());
  HGDIOBJ handle = nullptr;
  // The new bitmap is monochrome only if dc is a memory context that holds a monochrome bitmap;
  // window and screen contexts give colour.
  newBitmap(width, height, isMonochrome(*c), &handle);
  return static_cast<HBITMAP>(handle);
}

// The headless platform has one module, so the instance is not consulted.
HBITMAP LoadBitmapA(HINSTANCE, LPCSTR name) {
  // Resources are found by number alone, so a name given as text is refused. Null needs its own
  // test, because IS_INTRESOURCE accepts it as number 0.
  if (!name || !IS_INTRESOURCE(name)) {
    setError(headless::errorResourceNotFound);
    return nullptr;
  }
  int number = static_cast<int>(reinterpret_cast<uintptr_t>(name));
  const unsigned char* bytes = nullptr;
  size_t size = 0;
  // The decoder takes the length as an int, so a larger file is refused before the cast below
  // could change its size.
  if (!headless::findResource(number, &bytes, &size) || size > 0x7FFFFFFF) {
    setError(headless::errorResourceNotFound);
    return nullptr;
  }
  int width = 0, height = 0, channels = 0;
  // Asking for 3 channels gives three bytes a pixel, red first, whatever the file's own depth, and
  // the loop below counts on that.
  unsigned char* rgb =
      stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 3);
  if (!rgb) {
    setError(headless::errorResourceNotFound);
    return nullptr;
  }
  HGDIOBJ handle = nullptr;
  if (Bitmap* b = newBitmap(width, height, false, &handle))
    for (size_t i = 0; i < b->pixels.size(); ++i)
      b->pixels[i] = (static_cast<uint32_t>(rgb[3 * i]) << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2];
  // The decoded copy is freed whether or not a bitmap was made; if none was, there was nothing to
  // fill.
  stbi_image_free(rgb);
  return static_cast<HBITMAP>(handle);
}
