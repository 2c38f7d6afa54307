/*
 * Loads a TrueType file and turns text into a coverage mask that can be painted in a chosen
 * colour. The font record is kept as plain bytes, so the stb_truetype types stay out of the
 * header. render places each glyph through placeGlyph, gathers the bounds of the ink, then adds
 * the glyphs into one mask. centredX and paintText both work from the mask's left offset, so a
 * caller passes the pen origin between them and not the ink's edge.
 */
#include "tools/artwork/lettering.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace {
const stbtt_fontinfo* fontOf(const std::vector<unsigned char>& info) {
  return reinterpret_cast<const stbtt_fontinfo*>(info.data());
}
}  // namespace

Typeface::Typeface(const std::string& path) : info_(sizeof(stbtt_fontinfo)) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return;
  data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (data_.empty()) return;
  int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
  if (offset < 0) return;
  // The font record points into data_ from here on, so those bytes must not be changed or
  // reallocated while it is in use.
  loaded_ = stbtt_InitFont(reinterpret_cast<stbtt_fontinfo*>(info_.data()), data_.data(), offset) != 0;
}

float Typeface::scaleForCapHeight(float capHeight) const {
  int x0, y0, x1, y1;
  // y1 is the top of the H above the baseline in font units. With a top at 1400, a cap height of 7
  // gives a scale of 0.005.
  if (!stbtt_GetCodepointBox(fontOf(info_), 'H', &x0, &y0, &x1, &y1) || y1 <= 0) return 0.0f;
  return capHeight / static_cast<float>(y1);
}

float Typeface::scaleForEm(float pixels) const { return stbtt_ScaleForMappingEmToPixels(fontOf(info_), pixels); }

namespace {
struct Glyph {
  int x;  // whole-pixel origin
  int x0, y0, width, height;  // box relative to the origin
  std::vector<unsigned char> bitmap;
};

// Renders a glyph at pen position pen, nudged by up to half a pixel to where
// its stems fall most nearly on whole pixels: a poor man's hinting that keeps
// small lettering sharp.
Glyph placeGlyph(const stbtt_fontinfo* font, int codepoint, float scale, float pen, bool snap) {
  Glyph best;
  float bestSharpness = -1.0f;
  for (float nudge : {0.0f, -0.25f, 0.25f, -0.5f, 0.5f}) {
    if (!snap && nudge != 0.0f) break;
    float at = pen + nudge;
    int x = static_cast<int>(std::floor(at));
    float shift = at - static_cast<float>(x);
    Glyph g;
    g.x = x;
    int x1, y1;
    stbtt_GetCodepointBitmapBoxSubpixel(font, codepoint, scale, scale, shift, 0.0f, &g.x0, &g.y0, &x1, &y1);
    g.width = x1 - g.x0, g.height = y1 - g.y0;
    // A glyph without ink, such as a space, goes back with an empty bitmap; render then skips its
    // pixels but still moves the pen.
    if (g.width <= 0 || g.height <= 0) return g;
    g.bitmap.assign(static_cast<size_t>(g.width) * g.height, 0);
    stbtt_MakeCodepointBitmapSubpixel(font, g.bitmap.data(), g.width, g.height, g.width, scale, scale, shift, 0.0f,
                                      codepoint);
    // Sharpness is the ink's average coverage weighted by itself. A stem filling one pixel column
    // scores 1, the same stem split evenly over two columns scores 0.5.
    float ink = 0.0f, square = 0.0f;
    for (unsigned char v : g.bitmap) {
      float c = v / 255.0f;
      ink += c, square += c * c;
    }
    // Ties keep the earlier, smaller nudge.
    float sharpness = ink > 0.0f ? square / ink : 0.0f;
    if (sharpness > bestSharpness + 0.01f) bestSharpness = sharpness, best = std::move(g);
  }
  return best;
}
}  // namespace

TextMask Typeface::render(const std::string& text, float scale, int tracking, float sharpen, bool snap) const {
  const stbtt_fontinfo* font = fontOf(info_);
  std::vector<Glyph> glyphs;
  float pen = 0.0f;
  int left = 0, right = 0, top = 0, bottom = 0;
  bool any = false;
  for (size_t i = 0; i < text.size(); ++i) {
    // Each byte is taken as one code point, so text can only hold characters 0 to 255.
    int cp = static_cast<unsigned char>(text[i]);
    Glyph g = placeGlyph(font, cp, scale, pen, snap);
    if (!g.bitmap.empty()) {
      if (!any) left = g.x + g.x0, right = g.x + g.x0 + g.width, top = g.y0, bottom = g.y0 + g.height;
      left = std::min(left, g.x + g.x0), right = std::max(right, g.x + g.x0 + g.width);
      top = std::min(top, g.y0), bottom = std::max(bottom, g.y0 + g.height);
      any = true;
      glyphs.push_back(std::move(g));
    }
    int advance, bearing;
    stbtt_GetCodepointHMetrics(font, cp, &advance, &bearing);
    // The pen advances unrounded and without the nudge, so shifting one glyph does not push the
    // ones after it.
    pen += advance * scale + tracking;
    if (i + 1 < text.size())
      pen += stbtt_GetCodepointKernAdvance(font, cp, static_cast<unsigned char>(text[i + 1])) * scale;
  }
  TextMask mask;
  // Takes off the tracking that the loop also added after the last glyph.
  mask.advance = static_cast<int>(std::lround(pen - tracking));
  if (!any) return mask;
  mask.left = left, mask.top = top;
  mask.width = right - left, mask.height = bottom - top;
  mask.cover.assign(static_cast<size_t>(mask.width) * mask.height, 0.0f);
  for (const Glyph& g : glyphs)
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        float c = g.bitmap[static_cast<size_t>(y) * g.width + x] / 255.0f;
        // Stretches coverage around one half: with sharpen 1.3, 0.9 becomes 1, 0.1 becomes 0 and
        // 0.5 stays.
        c = std::clamp((c - 0.5f) * sharpen + 0.5f, 0.0f, 1.0f);
        float& cell = mask.cover[static_cast<size_t>(y + g.y0 - top) * mask.width + (x + g.x + g.x0 - left)];
        // Boxes of neighbouring glyphs may overlap, so coverage adds up and stops at 1.
        cell = std::min(1.0f, cell + c);
      }
  return mask;
}

void paintText(Raster& r, const TextMask& text, int x, int baseline, Colour colour, float opacity) {
  for (int y = 0; y < text.height; ++y)
    for (int px = 0; px < text.width; ++px)
      r.blend(x + text.left + px, baseline + text.top + y, colour, text.at(px, y) * opacity);
}

int centredX(const TextMask& text, float centreX) {
  // paintText adds left back, so it is taken off here. Ink 10 wide centred on 20 starts at column
  // 15; with left at 1 the origin is 14.
  return static_cast<int>(std::floor(centreX - text.width * 0.5f + 0.5f)) - text.left;
}
