// Lettering from TrueType faces. Glyphs are placed on whole pixels and the
// baseline is a pixel row, so small text stays crisp.
#pragma once

#include "tools/image/raster.h"

#include <string>
#include <vector>

// The coverage of a line of text, 0..1 per pixel. (originX, baseline) of the
// line lies at (-left, -top) inside the mask.
struct TextMask {
  int width = 0, height = 0;
  int left = 0, top = 0;
  int advance = 0;  // pen movement of the whole line
  std::vector<float> cover;
  float at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return cover[static_cast<size_t>(y) * width + x];
  }
};

class Typeface {
 public:
  // Empty when the file cannot be read or is no font; loaded() tells.
  explicit Typeface(const std::string& path);
  bool loaded() const { return loaded_; }

  // The scale at which capitals are capHeight pixels tall.
  float scaleForCapHeight(float capHeight) const;
  // The scale of a GDI font of the given character height (em size).
  float scaleForEm(float pixels) const;

  // tracking: extra pixels after every glyph; sharpen > 1 steepens the edges;
  // snap moves each glyph by up to half a pixel to where its stems are sharpest.
  TextMask render(const std::string& text, float scale, int tracking = 0, float sharpen = 1.0f,
                  bool snap = true) const;

 private:
  std::vector<unsigned char> data_;
  std::vector<unsigned char> info_;  // the rasteriser's font record
  bool loaded_ = false;
};

// Paints the mask with its pen origin at (x, baseline).
void paintText(Raster& r, const TextMask& text, int x, int baseline, Colour colour, float opacity = 1.0f);

// The pen origin x that centres the text's ink horizontally on centreX.
int centredX(const TextMask& text, float centreX);
