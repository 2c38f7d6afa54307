// A picture encoded as PNG into a file plxhost is writing.
#pragma once

#include "tools/image/raster.h"

#include <string>

class OutputFile;

// Writes into the file, which is not yet committed; false with the reason
// in error.
bool writePng(OutputFile& file, const Raster& picture, std::string& error);
