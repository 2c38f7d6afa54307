// Bitmap resources of the module, embedded at build time (see
// cmake/embed-resources.cmake). The table ends with a zero number.
#pragma once

#include <cstddef>

namespace headless {
struct EmbeddedResource {
  int number;
  const unsigned char* bytes;
  size_t size;
};
extern const EmbeddedResource embeddedBitmaps[];
}  // namespace headless
