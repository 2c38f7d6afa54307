/*
 * Loads a TrueType file into memory and uses stb_truetype, compiled privately into this unit, to
 * measure text and blend it onto a raster. A successful load has to come first; until then the
 * measuring methods return 0 and drawing does nothing. Measuring and drawing advance by the same
 * widths and kerning, so callers can align text by its measured width. Each byte of a text is
 * taken as one code point, so UTF-8 sequences are not decoded.
 */
#include "tools/plxhost/plot/font.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <cmath>
#include <cstdio>

// Defined here so that the header needs no stb_truetype types.
struct Font::Face {
  stbtt_fontinfo info;
};

Font::Font() : face(new Face) {}

Font::~Font() { delete face; }

bool Font::load(const std::string& path, std::string& error) {
  // Emptied first, so loaded() is false after any failed load, even if an earlier one succeeded.
  data.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = "cannot read the font '" + path + "'";
    return false;
  }
  std::vector<unsigned char> bytes;
  unsigned char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  std::fclose(file);
  int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (bytes.empty() || offset < 0 || !stbtt_InitFont(&face->info, bytes.data(), offset)) {
    error = "'" + path + "' is not a TrueType font";
    return false;
  }
  // The face points into the bytes; a swap hands the same buffer over.
  data.swap(bytes);
  return true;
}

int Font::width(const std::string& text, float pixelHeight) const {
  if (!loaded()) return 0;
  float scale = stbtt_ScaleForPixelHeight(&face->info, pixelHeight);
  float x = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    int codepoint = static_cast<unsigned char>(text[i]);
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&face->info, codepoint, &advance, &bearing);
    x += advance * scale;
    if (i + 1 < text.size())
      x += scale * stbtt_GetCodepointKernAdvance(&face->info, codepoint,
                                                 static_cast<unsigned char>(text[i + 1]));
  }
  // Fractions are kept along the text and rounded up once: 41.2 pixels give 42.
  return static_cast<int>(std::ceil(x));
}

int Font::capitalHeight(float pixelHeight) const {
  if (!loaded()) return 0;
  // A face without an 'H' has no box to measure.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!stbtt_GetCodepointBox(&face->info, 'H', &x0, &y0, &x1, &y1)) return 0;
  // Font units grow upwards from the baseline, so the top of the box is the height.
  return static_cast<int>(std::lround(y1 * stbtt_ScaleForPixelHeight(&face->info, pixelHeight)));
}

void Font::draw(Raster& raster, int x, int baseline, const std::string& text, float pixelHeight,
                Rgb color, bool upwards) const {
  if (!loaded()) return;
  float scale = stbtt_ScaleForPixelHeight(&face->info, pixelHeight);
  float pen = 0.0f;  // distance along the baseline from its start
  for (size_t i = 0; i < text.size(); ++i) {
    int codepoint = static_cast<unsigned char>(text[i]);
    // The fraction of the pen position is rendered into the glyph and the whole part places it: a
    // pen at 12.75 gives a shift of 0.75 and starts from pixel 12.
    float shift = pen - std::floor(pen);
    int width, height, xoff, yoff;
    unsigned char* glyph = stbtt_GetCodepointBitmapSubpixel(&face->info, scale, scale, shift, 0.0f,
                                                            codepoint, &width, &height, &xoff, &yoff);
    // A character without an outline, such as a space, has no bitmap but still advances the pen
    // below.
    if (glyph) {
      int along0 = static_cast<int>(std::floor(pen)) + xoff;
      for (int gy = 0; gy < height; ++gy)
        for (int gx = 0; gx < width; ++gx) {
          float coverage = glyph[gy * width + gx] / 255.0f;
          // For upward text the axes trade places: moving along the text lowers y, and moving
          // below the baseline raises x.
          int along = along0 + gx, across = yoff + gy;  // across: below the baseline
          if (upwards)
            raster.blend(x + across, baseline - along, color, coverage);
          else
            raster.blend(x + along, baseline + across, color, coverage);
        }
      stbtt_FreeBitmap(glyph, nullptr);
    }
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&face->info, codepoint, &advance, &bearing);
    pen += advance * scale;
    if (i + 1 < text.size())
      pen += scale * stbtt_GetCodepointKernAdvance(&face->info, codepoint,
                                                   static_cast<unsigned char>(text[i + 1]));
  }
}
