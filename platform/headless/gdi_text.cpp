// Text of the headless stand-in: DrawTextA with a real rasteriser. It
// draws from the faces every build carries, Liberation Sans in the two
// weights the editor uses, standing in for "Arial": what the tests see is
// what the plug-in shows its users, on any machine, whatever fonts it has.
// Any other face or style draws as the carried face of its weight, so that
// no text goes missing; "Symbol" has its letters mapped to the Greek ones
// the symbol encoding puts there.
#include "platform/headless/embedded_resources.h"
#include "platform/headless/gdi_objects.h"
#include "platform/win32.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace headless {
namespace gdi {
namespace {

struct FontFile {
  stbtt_fontinfo info{};
  bool usable = false;
};

FontFile carriedFace(const char* name) {
  FontFile f;
  for (const EmbeddedFile* e = embeddedFonts; e->name; ++e)
    if (std::strcmp(e->name, name) == 0) {
      int offset = stbtt_GetFontOffsetForIndex(e->bytes, 0);
      f.usable = offset >= 0 && stbtt_InitFont(&f.info, e->bytes, offset) != 0;
    }
  return f;
}

const FontFile& fontFile(bool bold) {
  static const FontFile regular = carriedFace("LiberationSans-Regular.ttf");
  static const FontFile boldFace = carriedFace("LiberationSans-Bold.ttf");
  return bold ? boldFace : regular;
}

// Bytes 0x80..0x9F of the Windows Latin code page; the rest is Latin-1.
const uint16_t windowsLatin[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// The Greek letters of the symbol encoding, for 'A'..'Z' and 'a'..'z'.
const uint16_t symbolUpper[26] = {0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393, 0x397, 0x399,
                                  0x3D1, 0x39A, 0x39B, 0x39C, 0x39D, 0x39F, 0x3A0, 0x398, 0x3A1,
                                  0x3A3, 0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
const uint16_t symbolLower[26] = {0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3, 0x3B7, 0x3B9,
                                  0x3D5, 0x3BA, 0x3BB, 0x3BC, 0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1,
                                  0x3C3, 0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};

struct TextFace {
  const FontFile* file = nullptr;
  bool symbol = false;
  bool underline = false;
  float scale = 0;
  int ascent = 0;   // pixels above the baseline
  int descent = 0;  // pixels below it
  int height() const { return ascent + descent; }
};

TextFace faceOf(const LOGFONTA& font) {
  TextFace face;
  std::string name(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
  face.symbol = strcasecmp(name.c_str(), "Symbol") == 0;
  face.file = &fontFile(font.lfWeight >= 600);
  face.underline = font.lfUnderline != 0;
  if (!face.file->usable) return face;
  const stbtt_fontinfo* info = &face.file->info;
  // A negative height is the character (em) height, a positive one the cell
  // height; 0 asks for the default size.
  LONG h = font.lfHeight;
  if (h < 0) face.scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(std::min<LONG>(-h, 4096)));
  else face.scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(h == 0 ? 16 : std::min<LONG>(h, 4096)));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
  face.ascent = static_cast<int>(std::lround(ascent * face.scale));
  face.descent = static_cast<int>(std::lround(-descent * face.scale));
  return face;
}

int codepointOf(const TextFace& face, unsigned char c) {
  if (face.symbol) {
    if (c >= 'A' && c <= 'Z') return symbolUpper[c - 'A'];
    if (c >= 'a' && c <= 'z') return symbolLower[c - 'a'];
  }
  if (c >= 0x80 && c < 0xA0) return windowsLatin[c - 0x80];
  return c;
}

int advanceOf(const TextFace& face, int glyph) {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face.file->info, glyph, &advance, &bearing);
  return static_cast<int>(std::lround(advance * face.scale));
}

struct Line {
  std::string text;
  std::vector<bool> underlined;  // one flag per character: the prefixed ones
};

int64_t widthOf(const TextFace& face, const std::string& text) {
  if (!face.file->usable) return 0;
  int64_t w = 0;
  for (unsigned char c : text)
    if (c >= 0x20) w += advanceOf(face, stbtt_FindGlyphIndex(&face.file->info, codepointOf(face, c)));
  return w;
}

struct Clip {
  int left, top, right, bottom;
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

void blend(const Surface& s, const Clip& clip, int x, int y, uint32_t ink, int coverage) {
  if (coverage <= 0 || !clip.contains(x, y) || !s.contains(x, y)) return;
  if (s.monochrome) {
    if (coverage >= 128) s.put(x, y, ink);
    return;
  }
  uint32_t under = s.at(x, y), out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    int d = (under >> shift) & 0xFF, t = (ink >> shift) & 0xFF;
    out |= static_cast<uint32_t>(d + (t - d) * coverage / 255) << shift;
  }
  s.put(x, y, out);
}

void drawLine(const Surface& s, const Clip& clip, const TextFace& face, const Line& line, int x,
              int top, uint32_t ink) {
  const stbtt_fontinfo* info = &face.file->info;
  int baseline = top + face.ascent;
  // Underline placement of the Arial metrics: 0.106 em below the baseline,
  // 0.073 em thick.
  double emPixels = face.scale / stbtt_ScaleForMappingEmToPixels(info, 1.0f);
  int underlineOffset = std::max(1, static_cast<int>(std::lround(0.106 * emPixels)));
  int underlineThickness = std::max(1, static_cast<int>(std::lround(0.073 * emPixels)));
  std::vector<unsigned char> coverage;
  for (size_t i = 0; i < line.text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line.text[i]);
    if (c < 0x20) continue;
    int glyph = stbtt_FindGlyphIndex(info, codepointOf(face, c));
    int advance = advanceOf(face, glyph);
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(info, glyph, face.scale, face.scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0 && w <= 8192 && h <= 8192) {
      coverage.assign(static_cast<size_t>(w) * h, 0);
      stbtt_MakeGlyphBitmap(info, coverage.data(), w, h, w, face.scale, face.scale, glyph);
      for (int j = 0; j < h; ++j)
        for (int k = 0; k < w; ++k) blend(s, clip, x + x0 + k, baseline + y0 + j, ink, coverage[static_cast<size_t>(j) * w + k]);
    }
    if (face.underline || line.underlined[i])
      for (int j = 0; j < underlineThickness; ++j)
        for (int k = 0; k < advance; ++k) blend(s, clip, x + k, baseline + underlineOffset + j, ink, 255);
    x += advance;
  }
}

// Splits the text into lines (one for DT_SINGLELINE) and takes out the
// ampersands that mark the next character, unless DT_NOPREFIX.
std::vector<Line> layOut(const char* text, int length, UINT format) {
  std::vector<Line> lines(1);
  for (int i = 0; i < length; ++i) {
    char c = text[i];
    if (!(format & DT_SINGLELINE) && (c == '\n' || c == '\r')) {
      if (c == '\r' && i + 1 < length && text[i + 1] == '\n') ++i;
      lines.emplace_back();
      continue;
    }
    bool underline = false;
    if (!(format & DT_NOPREFIX) && c == '&') {
      if (i + 1 >= length) continue;
      c = text[++i];
      underline = c != '&';
    }
    lines.back().text.push_back(c);
    lines.back().underlined.push_back(underline);
  }
  return lines;
}

}  // namespace
}  // namespace gdi
}  // namespace headless

using namespace headless::gdi;

int DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format) {
  DeviceContext* c = findContext(dc);
  if (!c || !text || !rect) return 0;
  if (length == -1) length = static_cast<int>(std::strlen(text));
  if (length < 0) return 0;
  Font* font = findFont(c->font);
  if (!font) return 0;
  TextFace face = faceOf(font->description);
  std::vector<Line> lines = layOut(text, length, format);
  // Positions in 64 bits: rectangles may reach the ends of the int range.
  const int64_t left = rect->left, top0 = rect->top, right = rect->right, bottom = rect->bottom;
  int64_t lineHeight = face.height();
  int64_t totalHeight = lineHeight * static_cast<int64_t>(lines.size());
  int64_t widest = 0;
  for (const Line& l : lines) widest = std::max(widest, widthOf(face, l.text));

  int64_t top = top0;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) top = top0 + (bottom - top0 - lineHeight) / 2;
    else if (format & DT_BOTTOM) top = bottom - lineHeight;
  }
  auto toInt = [](int64_t v) {
    return static_cast<int>(std::min<int64_t>(INT32_MAX, std::max<int64_t>(INT32_MIN, v)));
  };
  int answer = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))
                   ? toInt(top + totalHeight - top0)
                   : toInt(totalHeight);
  if (format & DT_CALCRECT) {
    rect->right = toInt(left + widest);
    rect->bottom = toInt(top0 + totalHeight);
    return answer;
  }
  Surface s = surfaceOf(*c);
  if (!s.pixels || !face.file->usable) return answer;
  Clip clip{0, 0, s.width, s.height};
  if (!(format & DT_NOCLIP)) {
    clip.left = toInt(std::max<int64_t>(clip.left, left));
    clip.top = toInt(std::max<int64_t>(clip.top, top0));
    clip.right = toInt(std::min<int64_t>(clip.right, right));
    clip.bottom = toInt(std::min<int64_t>(clip.bottom, bottom));
  }
  uint32_t ink = pixelOf(c->textColor), paper = pixelOf(c->bkColor);
  for (const Line& l : lines) {
    int64_t width = widthOf(face, l.text);
    int64_t x = left;
    if (format & DT_CENTER) x = left + (right - left - width) / 2;
    else if (format & DT_RIGHT) x = right - width;
    bool visible = top < clip.bottom && top + lineHeight > clip.top && x < clip.right &&
                   x + width > clip.left;
    if (visible) {
      // Inside here both lie within a text's extent of the surface.
      int px0 = static_cast<int>(x), py0 = static_cast<int>(top);
      if (c->bkMode == OPAQUE)
        for (int y = std::max(py0, clip.top); y < std::min<int64_t>(top + lineHeight, clip.bottom); ++y)
          for (int px = std::max(px0, clip.left); px < std::min<int64_t>(x + width, clip.right); ++px)
            s.put(px, y, paper);
      headless::gdi::drawLine(s, clip, face, l, px0, py0, ink);
    }
    top += lineHeight;
  }
  return answer;
}
