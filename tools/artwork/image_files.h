// Writing pictures: the module's bitmaps as 24-bit uncompressed bottom-up
// BMP files, previews as PNG. Both answer false when the file cannot be written.
#pragma once

#include "tools/image/raster.h"

#include <string>
#include <vector>

std::vector<unsigned char> encodeBmp(const Raster& picture);
bool writeBmp(const std::string& path, const Raster& picture);
bool writePng(const std::string& path, const Raster& picture);
