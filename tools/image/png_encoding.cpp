/*
 * Encodes a Raster in memory: stb_image_write hands its output to a callback, which adds it to the
 * byte vector passed as context.
 */
#include "tools/image/png_encoding.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {
void append(void* context, void* bytes, int size) {
  if (size <= 0) return;
  const unsigned char* from = static_cast<const unsigned char*>(bytes);
  static_cast<std::vector<unsigned char>*>(context)->insert(
      static_cast<std::vector<unsigned char>*>(context)->end(), from, from + size);
}
}  // namespace

std::vector<unsigned char> encodePng(const Raster& picture) {
  std::vector<unsigned char> bytes;
  if (picture.width() < 1 || picture.height() < 1) return bytes;
  // Three channels with rows packed end to end, so a picture 10 pixels wide has a stride of 30
  // bytes.
  if (!stbi_write_png_to_func(append, &bytes, picture.width(), picture.height(), 3, picture.pixels().data(),
                              picture.width() * 3))
    bytes.clear();
  return bytes;
}
