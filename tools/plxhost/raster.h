// An RGB picture in memory with the few drawing operations a plot needs,
// text from a TrueType face, and saving as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class OutputFile;

struct Rgb {
  uint8_t r, g, b;
};

class Raster {
 public:
  Raster(int width, int height, Rgb background);
  int width() const { return w; }
  int height() const { return h; }

  // Points outside the picture are dropped, so callers need not clip.
  void blend(int x, int y, Rgb color, float coverage);
  void point(int x, int y, Rgb color) { blend(x, y, color, 1.0f); }
  // Right and bottom edges excluded.
  void fillRect(int left, int top, int right, int bottom, Rgb color);
  // Both ends included; dashed lines draw dash pixels and skip gap pixels.
  void horizontalLine(int left, int right, int y, Rgb color, int dash = 0, int gap = 0);
  void verticalLine(int x, int top, int bottom, Rgb color, int dash = 0, int gap = 0);
  void frameRect(int left, int top, int right, int bottom, Rgb color);

  // Encodes the picture into a file that is not yet committed.
  bool writePng(OutputFile& file, std::string& error) const;

 private:
  int w, h;
  std::vector<uint8_t> pixels;  // rows of r, g, b
};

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
