// Files the headless platform carries, embedded at build time (see
// cmake/embed-files.cmake): the module's bitmaps, named <number>.bmp, and
// the faces its text draws with. Each table ends with a null name.
#pragma once

#include <cstddef>

namespace headless {
struct EmbeddedFile {
  const char* name;  // the file's name, without its folder
  const unsigned char* bytes;
  size_t size;
};
extern const EmbeddedFile embeddedBitmaps[];
extern const EmbeddedFile embeddedFonts[];
}  // namespace headless
