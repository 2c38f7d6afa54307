// Pictures of the editor handed from the native tests to the Windows ones:
// the bytes "TBXI", width and height as 32-bit little-endian integers, then
// the pixels row by row from the top, each as the bytes blue, green, red, 0
// (a 0x00RRGGBB value in little-endian order).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EditorImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB

  uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

bool writeEditorImage(const std::string& path, const EditorImage& image);
// False for a missing, short or malformed file, which leaves image empty.
bool readEditorImage(const std::string& path, EditorImage& image);
