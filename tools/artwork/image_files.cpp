/*
 * Turns a Raster into bytes and puts them on disk. encodeBmp builds the whole BMP in memory,
 * headers first and pixels after, and writeBmp stores that buffer in one go. writePng does the
 * same with the bytes encodePng returns.
 */
#include "tools/artwork/image_files.h"

#include "tools/image/png_encoding.h"

#include <fstream>

namespace {
// Low byte first, the order BMP fields need whatever the host's own byte order; put32 relies on it
// by sending its low half first.
void put16(std::vector<unsigned char>& out, unsigned v) {
  out.push_back(v & 0xff);
  out.push_back((v >> 8) & 0xff);
}
void put32(std::vector<unsigned char>& out, unsigned v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}
}  // namespace

std::vector<unsigned char> encodeBmp(const Raster& picture) {
  const unsigned headerSize = 14 + 40;
  // Rows are padded to a multiple of four bytes: 22 pixels need 66 bytes and take 68, while 32
  // pixels need 96 and stay at 96.
  const unsigned rowSize = (static_cast<unsigned>(picture.width()) * 3 + 3) & ~3u;
  const unsigned imageSize = rowSize * picture.height();
  std::vector<unsigned char> out;
  out.reserve(headerSize + imageSize);
  out.push_back('B');
  out.push_back('M');
  put32(out, headerSize + imageSize);
  put32(out, 0);
  put32(out, headerSize);
  put32(out, 40);
  put32(out, picture.width());
  put32(out, picture.height());  // positive: rows run bottom-up
  put16(out, 1);                 // planes
  put16(out, 24);                // bits per pixel
  put32(out, 0);                 // no compression
  put32(out, imageSize);
  put32(out, 2835);  // 72 dots per inch
  put32(out, 2835);
  put32(out, 0);  // no palette
  put32(out, 0);
  // The last row goes first, to match the positive height in the header.
  for (int y = picture.height() - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width(); ++x) {
      Rgb c = picture.get(x, y);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    for (unsigned pad = picture.width() * 3; pad < rowSize; ++pad) out.push_back(0);
  }
  return out;
}

bool writeBmp(const std::string& path, const Raster& picture) {
  std::vector<unsigned char> bytes = encodeBmp(picture);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

bool writePng(const std::string& path, const Raster& picture) {
  const std::vector<unsigned char> bytes = encodePng(picture);
  // Leaves before the stream truncates a file already at this path.
  if (bytes.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}
