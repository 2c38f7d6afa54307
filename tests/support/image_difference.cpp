/*
 * Compares rasters pixel by pixel and turns the result into text for test messages. differenceOf
 * is the base: checkChange uses it with the expected areas as masks to find stray changes, then
 * looks inside each area for at least one change. inkBounds stands apart and works on a single
 * picture.
 */
#include "tests/support/image_difference.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>

namespace {
constexpr size_t reportedPixels = 8;

bool inside(const Rect& r, int32_t x, int32_t y) {
  // Right and bottom are exclusive, so a rectangle with equal left and right contains nothing.
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

std::string rectText(const Rect& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%d,%d)-(%d,%d)", r.left, r.top, r.right, r.bottom);
  return text;
}
}  // namespace

ImageDifference differenceOf(const Raster& mine, const Raster& other,
                             const std::vector<Rect>& masks) {
  ImageDifference d;
  // An empty picture counts as a size mismatch, so two missing pictures do not pass as equal.
  if (mine.width() != other.width() || mine.height() != other.height() || mine.pixels().empty()) {
    d.sameSize = false;
    return d;
  }
  for (int32_t y = 0; y < mine.height(); ++y)
    for (int32_t x = 0; x < mine.width(); ++x) {
      if (mine.get(x, y) == other.get(x, y)) continue;
      if (std::any_of(masks.begin(), masks.end(), [&](const Rect& m) { return inside(m, x, y); }))
        continue;
      // Bounds start from the first differing pixel, or they would stretch to the origin. Rows are
      // visited downwards, so the top is final at once: differences at (5,2) and (3,4) give
      // (3,2)-(6,5).
      if (d.count == 0) d.bounds = Rect(x, y, x + 1, y + 1);
      d.bounds.left = std::min(d.bounds.left, x);
      d.bounds.right = std::max(d.bounds.right, x + 1);
      d.bounds.bottom = y + 1;
      if (d.first.size() < reportedPixels) d.first.push_back({x, y, mine.get(x, y), other.get(x, y)});
      ++d.count;
    }
  return d;
}

std::string ImageDifference::describe() const {
  if (!sameSize) return "the pictures differ in size (or one is missing)";
  if (count == 0) return "no pixel differs";
  std::string text = std::to_string(count) + " pixels differ within " + rectText(bounds) + "; first";
  char one[64];
  for (const PixelDifference& p : first) {
    std::snprintf(one, sizeof one, " %d,%d: %02X%02X%02X here, %02X%02X%02X there;", p.x, p.y, p.mine.r,
                  p.mine.g, p.mine.b, p.other.r, p.other.g, p.other.b);
    text += one;
  }
  return text;
}

ChangeCheck checkChange(const Raster& before, const Raster& after,
                        const std::vector<Rect>& expected) {
  ChangeCheck check;
  // The later picture is passed first, so in the report "here" is the colour after the change and
  // "there" the one before.
  check.outside = differenceOf(after, before, expected);
  if (!check.outside.sameSize) return check;
  for (const Rect& r : expected) {
    bool touched = false;
    // The area is clipped to the picture, and one wholly outside it is reported as untouched. The
    // scan stops at the first change.
    for (int32_t y = std::max(r.top, 0); y < std::min(r.bottom, after.height()) && !touched; ++y)
      for (int32_t x = std::max(r.left, 0); x < std::min(r.right, after.width()) && !touched; ++x)
        touched = after.get(x, y) != before.get(x, y);
    if (!touched) check.untouched.push_back(r);
  }
  return check;
}

std::string ChangeCheck::describe() const {
  std::string text = "outside the expected areas: " + outside.describe();
  for (const Rect& r : untouched) text += "; nothing changed in " + rectText(r);
  return text;
}

Rect inkBounds(const Raster& image, const Rect& area) {
  auto brightness = [](Rgb p) { return std::max({p.r, p.g, p.b}); };
  const int background = static_cast<int>(brightness(image.get(area.left + 1, area.top + 1)));
  // Starts inside out, so the first ink pixel sets all four sides; with no ink, right stays at or
  // below left for an area of normal orientation.
  Rect ink(area.right, area.bottom, area.left, area.top);
  for (int y = area.top + 1; y < area.bottom - 1; ++y)
    for (int x = area.left + 1; x < area.right - 1; ++x) {
      // A difference of exactly 64 is still background; 65 counts as ink. The area's outermost
      // pixels are not examined.
      if (std::abs(static_cast<int>(brightness(image.get(x, y))) - background) <= 64) continue;
      ink = Rect(std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                 std::max(ink.bottom, y + 1));
    }
  return ink;
}
