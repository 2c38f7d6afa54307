// The committed bitmap files the module is built with: the size the editor
// lays each one out at, and the pixels its controls rely on. Read from the
// source tree, so it runs natively only.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool isWhite() const { return r == 255 && g == 255 && b == 255; }
};

// A 24-bit uncompressed bottom-up BMP, rows turned top-down; width 0 when
// the file is missing or in another format.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

uint32_t le(const std::vector<unsigned char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

std::string pathOf(int number) {
  std::string here = __FILE__;
  return here.substr(0, here.rfind("/tests/")) + "/resources/bitmaps/" + std::to_string(number) + ".bmp";
}

Bitmap load(int number) {
  Bitmap bmp;
  std::ifstream file(pathOf(number), std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || le(b, 14, 4) != 40) return bmp;
  int32_t width = static_cast<int32_t>(le(b, 18, 4)), height = static_cast<int32_t>(le(b, 22, 4));
  if (le(b, 26, 2) != 1 || le(b, 28, 2) != 24 || le(b, 30, 4) != 0 || width <= 0 || height <= 0) return bmp;
  size_t offset = le(b, 10, 4), stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  if (offset + stride * height > b.size()) return bmp;
  bmp.width = width, bmp.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      size_t p = offset + stride * (height - 1 - y) + 3 * x;
      bmp.pixels.push_back({b[p + 2], b[p + 1], b[p]});
    }
  return bmp;
}

struct Expected {
  int number, width, height;
};
const Expected bitmaps[] = {{1001, 320, 213}, {1002, 26, 128}, {1003, 22, 9}, {1005, 6, 6},
                            {1007, 34, 26},   {1008, 34, 26},  {1010, 320, 213}, {1011, 34, 26},
                            {1012, 34, 26},   {1013, 34, 26},  {1014, 34, 26},   {1015, 34, 26}};
}  // namespace

TEST(BitmapFiles, EachIsA24BitPictureOfItsSize) {
  for (const Expected& e : bitmaps) {
    SCOPED_TRACE(pathOf(e.number));
    Bitmap bmp = load(e.number);
    EXPECT_EQ(bmp.width, e.width);
    EXPECT_EQ(bmp.height, e.height);
  }
}

TEST(BitmapFiles, BackgroundIsPlainBlackUnderTheWaveDisplay) {
  Bitmap bmp = load(1001);
  ASSERT_EQ(bmp.width, 320);
  int stray = 0;
  for (int y = 25; y < 105; ++y)
    for (int x = 15; x < 202; ++x) stray += !(bmp.at(x, y) == Rgb{0, 0, 0});
  EXPECT_EQ(stray, 0);
}

// The fader handle and the knob dot are drawn with pure white see-through:
// white must surround the visible shape and never show up inside it, where
// the background would shine through a hole.
TEST(BitmapFiles, TransparentPicturesAreWhiteOnlyAroundTheirShape) {
  for (int number : {1003, 1005}) {
    SCOPED_TRACE(number);
    Bitmap bmp = load(number);
    ASSERT_GT(bmp.width, 0);
    const int w = bmp.width, h = bmp.height;
    EXPECT_TRUE(bmp.at(0, 0).isWhite());
    EXPECT_TRUE(bmp.at(w - 1, 0).isWhite());
    EXPECT_TRUE(bmp.at(0, h - 1).isWhite());
    EXPECT_TRUE(bmp.at(w - 1, h - 1).isWhite());
    EXPECT_FALSE(bmp.at(w / 2, h / 2).isWhite());
    EXPECT_FALSE(bmp.at(w / 2 - 1, h / 2 - 1).isWhite());

    // Every white pixel must be reachable from the edge through white ones.
    std::vector<bool> reached(static_cast<size_t>(w) * h, false);
    std::vector<std::pair<int, int>> todo;
    for (int x = 0; x < w; ++x) todo.push_back({x, 0}), todo.push_back({x, h - 1});
    for (int y = 0; y < h; ++y) todo.push_back({0, y}), todo.push_back({w - 1, y});
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      if (x < 0 || y < 0 || x >= w || y >= h || reached[y * w + x] || !bmp.at(x, y).isWhite()) continue;
      reached[y * w + x] = true;
      todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        EXPECT_TRUE(!bmp.at(x, y).isWhite() || reached[y * w + x]) << "see-through hole at " << x << "," << y;
  }
}

TEST(BitmapFiles, TwoStatePicturesShowDifferentHalves) {
  for (int number : {1007, 1008, 1011, 1012, 1013, 1014, 1015}) {
    SCOPED_TRACE(number);
    Bitmap bmp = load(number);
    ASSERT_EQ(bmp.height, 26);
    int differing = 0;
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < bmp.width; ++x) differing += !(bmp.at(x, y) == bmp.at(x, y + 13));
    EXPECT_GT(differing, 0);
  }
}

// The splash view writes its version line in white across y 140..155.
TEST(BitmapFiles, SplashLeavesADarkBandForTheVersionLine) {
  Bitmap bmp = load(1010);
  ASSERT_EQ(bmp.height, 213);
  int brightest = 0;
  for (int y = 140; y < 155; ++y)
    for (int x = 0; x < bmp.width; ++x) {
      Rgb c = bmp.at(x, y);
      brightest = std::max(brightest, (299 * c.r + 587 * c.g + 114 * c.b) / 1000);
    }
  EXPECT_LT(brightest, 64);
}
