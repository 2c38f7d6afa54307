// An RGB picture with the few operations the artwork is painted with. Colours
// are worked in floats (0..255 per channel) and stored as bytes.
#pragma once

#include <cstdint>
#include <vector>

struct Rgb {
  uint8_t r, g, b;
};

inline bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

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

  void fill(Box area, Colour c);
  Raster crop(Box area) const;
  void paste(const Raster& picture, int x, int y);
  // Pastes, leaving the pixels under pure white of the picture unchanged.
  void pasteTransparent(const Raster& picture, int x, int y);

  const std::vector<Rgb>& pixels() const { return pixels_; }

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};
