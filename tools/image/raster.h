// The one RGB picture of the tools: the artwork is painted on it, plxhost
// plots the gain and saves the editor's window with it, and PNG files are
// encoded from it (png_encoding.h). Colours are worked in floats (0..255
// per channel) and stored as bytes.
#pragma once

#include <cstdint>
#include <vector>

struct Rgb {
  uint8_t r, g, b;
};
static_assert(sizeof(Rgb) == 3, "pixels are packed RGB triples");

inline bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
inline bool operator!=(Rgb a, Rgb b) { return !(a == b); }

struct Colour {
  float r, g, b;
};

// The see-through colour of pictures drawn with transparency.
constexpr Rgb pureWhite{255, 255, 255};

Colour mix(Colour a, Colour b, float t);
Colour brighten(Colour c, float amount);  // adds amount to every channel
Colour toColour(Rgb c);
// Rounds and limits to bytes; NaN becomes 0.
Rgb toRgb(Colour c);
// A pixel as the system's device-independent bitmaps and the headless
// platform keep it, 0x00RRGGBB.
inline Rgb rgbOfPixel(uint32_t pixel) {
  return {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel)};
}

// left, top inclusive; right, bottom exclusive.
struct Box {
  int left, top, right, bottom;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  Box inset(int d) const { return {left + d, top + d, right - d, bottom - d}; }
  Box moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};

class Raster {
 public:
  // A negative size is taken as 0.
  Raster(int width, int height, Rgb fill = {0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Rgb get(int x, int y) const;
  Colour colourAt(int x, int y) const { return toColour(get(x, y)); }
  // Writes outside the picture are dropped.
  void set(int x, int y, Rgb c);
  void set(int x, int y, Colour c) { set(x, y, toRgb(c)); }
  // Lays c over the pixel with the given opacity (0..1).
  void blend(int x, int y, Colour c, float opacity);
  void blend(int x, int y, Rgb c, float opacity) { blend(x, y, toColour(c), opacity); }

  void fill(Box area, Colour c);
  // Right and bottom edges excluded; the part outside the picture is dropped.
  void fillRect(int left, int top, int right, int bottom, Rgb c);
  // Both ends included; dashed lines draw dash pixels and skip gap pixels.
  void horizontalLine(int left, int right, int y, Rgb c, int dash = 0, int gap = 0);
  void verticalLine(int x, int top, int bottom, Rgb c, int dash = 0, int gap = 0);
  // The outline through both corners, which are included.
  void frameRect(int left, int top, int right, int bottom, Rgb c);
  Raster crop(Box area) const;
  void paste(const Raster& picture, int x, int y);
  // Pastes, leaving the pixels under pure white of the picture unchanged.
  void pasteTransparent(const Raster& picture, int x, int y);

  // Rows from the top, packed r, g, b.
  const std::vector<Rgb>& pixels() const { return pixels_; }

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};
