// Pictures of the editor handed from the native tests to the Windows ones:
// the bytes "TBXI", width and height as 32-bit little-endian integers, then
// the pixels row by row from the top, each as the bytes blue, green, red, 0
// (a 0x00RRGGBB value in little-endian order).
#pragma once

#include "tools/image/raster.h"

#include <string>

// False for an empty picture or a file that cannot be written.
bool writeEditorImage(const std::string& path, const Raster& image);
// False for a missing, short or malformed file, which leaves image empty.
bool readEditorImage(const std::string& path, Raster& image);
