// A TrueType face for plxhost's pictures, drawn onto the tools' raster.
#pragma once

#include "tools/image/raster.h"

#include <string>
#include <vector>

// A TrueType face at one pixel size. Text is drawn on a baseline, left to
// right, or upwards (turned a quarter left) for a vertical axis title.
class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool load(const std::string& path, std::string& error);
  bool loaded() const { return !data.empty(); }
  int width(const std::string& text, float pixelHeight) const;
  // The height of digits and capitals above the baseline.
  int capitalHeight(float pixelHeight) const;
  void draw(Raster& raster, int x, int baseline, const std::string& text, float pixelHeight,
            Rgb color, bool upwards = false) const;

 private:
  struct Face;
  std::vector<unsigned char> data;
  Face* face;
};
