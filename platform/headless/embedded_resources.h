// Bitmap resources of the module, embedded at build time (see
// cmake/embed-resources.cmake). The table ends with a zero number. The
// Linux plug-in also carries the faces its text draws with
// (cmake/embed-fonts.cmake), in a table that ends with a null name.
#pragma once

#include <cstddef>

namespace headless {
struct EmbeddedResource {
  int number;
  const unsigned char* bytes;
  size_t size;
};
extern const EmbeddedResource embeddedBitmaps[];

struct EmbeddedFont {
  const char* fileName;
  const unsigned char* bytes;
  size_t size;
};
extern const EmbeddedFont embeddedFonts[];
}  // namespace headless
