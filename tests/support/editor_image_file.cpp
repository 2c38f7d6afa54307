#include "tests/support/editor_image_file.h"

#include <algorithm>
#include <cstdio>

namespace {
const unsigned char imageMagic[4] = {'T', 'B', 'X', 'I'};
constexpr int32_t largestSide = 4096;

void putWord(std::vector<unsigned char>& out, uint32_t w) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(w >> shift));
}

uint32_t wordAt(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

bool writeEditorImage(const std::string& path, const EditorImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    return false;
  std::vector<unsigned char> bytes(imageMagic, imageMagic + 4);
  putWord(bytes, static_cast<uint32_t>(image.width));
  putWord(bytes, static_cast<uint32_t>(image.height));
  for (uint32_t p : image.pixels) putWord(bytes, p & 0xFFFFFFu);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
}

bool readEditorImage(const std::string& path, EditorImage& image) {
  image = EditorImage{};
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
    ok = std::fread(body.data(), 1, body.size(), f) == body.size() && std::fgetc(f) == EOF;
  }
  std::fclose(f);
  if (!ok) return false;
  image.width = static_cast<int32_t>(width);
  image.height = static_cast<int32_t>(height);
  image.pixels.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = wordAt(&body[i * 4]) & 0xFFFFFFu;
  return true;
}
