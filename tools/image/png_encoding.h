// A picture as the bytes of a PNG file (8-bit RGB), for whichever way the
// file is then written.
#pragma once

#include "tools/image/raster.h"

#include <vector>

// Empty when the picture has no pixels or the encoder fails.
std::vector<unsigned char> encodePng(const Raster& picture);
