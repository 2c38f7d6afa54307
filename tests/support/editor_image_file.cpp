/*
 * Writes a raster to a small binary file and reads it back. Both directions go through the same
 * little-endian word layout, so the bytes do not depend on the machine's own order. The reader
 * checks the header before it allocates anything, and fills the caller's image only once the whole
 * body has been read.
 */
#include "tests/support/editor_image_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {
const unsigned char imageMagic[4] = {'T', 'B', 'X', 'I'};
constexpr int32_t largestSide = 4096;

void putWord(std::vector<unsigned char>& out, uint32_t w) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(w >> shift));
}

uint32_t wordAt(const unsigned char* p) {
  // Each byte is widened before shifting; a plain unsigned char would become a signed int, and a
  // high byte of 0x80 or more would not fit after a shift by 24.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

bool writeEditorImage(const std::string& path, const Raster& image) {
  if (image.width() <= 0 || image.height() <= 0) return false;
  std::vector<unsigned char> bytes(imageMagic, imageMagic + 4);
  putWord(bytes, static_cast<uint32_t>(image.width()));
  putWord(bytes, static_cast<uint32_t>(image.height()));
  for (Rgb p : image.pixels()) bytes.insert(bytes.end(), {p.b, p.g, p.r, 0});
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so that the file is closed even after a short write, and so that an error
  // in flushing the buffer also counts as failure.
  return std::fclose(f) == 0 && written;
}

bool readEditorImage(const std::string& path, Raster& image) {
  image = Raster(0, 0);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char header[12];
  bool ok = std::fread(header, 1, sizeof header, f) == sizeof header;
  uint32_t width = ok ? wordAt(header + 4) : 0, height = ok ? wordAt(header + 8) : 0;
  ok = ok && std::equal(imageMagic, imageMagic + 4, header) && width >= 1 && height >= 1 &&
       width <= largestSide && height <= largestSide;
  std::vector<unsigned char> body;
  if (ok) {
    body.resize(static_cast<size_t>(width) * height * 4);
    // The side limit keeps this buffer to at most 4096 * 4096 * 4 = 67,108,864 bytes. Reading on
    // to the end of the file rejects one with extra bytes after the pixels.
    ok = std::fread(body.data(), 1, body.size(), f) == body.size() && std::fgetc(f) == EOF;
  }
  std::fclose(f);
  if (!ok) return false;
  image = Raster(static_cast<int>(width), static_cast<int>(height));
  const unsigned char* pixel = body.data();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x, pixel += 4) image.set(x, y, rgbOfPixel(wordAt(pixel)));
  return true;
}
