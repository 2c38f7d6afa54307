// Bitmap resources of the module added while it runs: BMP files by
// number, which LoadBitmapA finds before an embedded file of the same
// number. Never included by plug-in code.
#pragma once

#include <map>
#include <vector>

namespace headless {
std::map<int, std::vector<unsigned char>>& registeredBitmapFiles();
}  // namespace headless
