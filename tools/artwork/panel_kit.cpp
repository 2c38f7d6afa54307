/*
 * Paints the surface and the relief of the panel straight into a Raster. Randomness comes from
 * grainAt, which depends only on position and seed, so there is no state and the order of calls
 * does not alter the grain. paintRecess is built from nested paintBevel frames, and the screw and
 * the shadow work from distances to a circle. Most of these blend over what is already there, so
 * the surface has to be painted before them.
 */
#include "tools/artwork/panel_kit.h"

#include "tools/artwork/palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

float grainAt(int x, int y, uint32_t seed) {
  // Coordinates may be negative, as paintBrushed reads 24 pixels left of its area; the casts wrap
  // them to large unsigned values.
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  // The top 24 bits divided by 2 to the 24th fit a float exactly, so the result can be 0 but never
  // reaches 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

void paintBrushed(Raster& r, Box area, Colour top, Colour bottom, uint32_t seed, float grain) {
  const int w = area.width();
  const int reach = 24;  // streak length in pixels
  std::vector<float> row(w + 2 * reach), streak(w);
  for (int y = area.top; y < area.bottom; ++y) {
    // One shade for the whole row, from -0.3 to 0.3; the altered seed keeps it apart from the
    // streak noise.
    float rowShade = (grainAt(0, y, seed ^ 0x51u) - 0.5f) * 0.6f;
    for (int i = 0; i < w + 2 * reach; ++i) row[i] = grainAt(area.left + i - reach, y, seed) - 0.5f;
    // Two passes of a moving average make long soft streaks.
    for (int pass = 0; pass < 2; ++pass) {
      float sum = 0.0f;
      std::vector<float> smooth(row.size());
      for (size_t i = 0; i < row.size(); ++i) {
        sum += row[i];
        // Keeps the sum over the latest 24 samples only, so the cost does not grow with the streak
        // length.
        if (i >= static_cast<size_t>(reach)) sum -= row[i - reach];
        smooth[i] = sum / reach;
      }
      row.swap(smooth);
    }
    // Column 0 reads entry 36 and the last column entry w + 35, within the w + 48 available. The
    // factor 4 wins back contrast lost in averaging.
    for (int x = 0; x < w; ++x) streak[x] = row[x + reach + reach / 2] * 4.0f;
    // A single-row area would divide by zero, so it takes the top colour.
    float t = area.height() > 1 ? float(y - area.top) / float(area.height() - 1) : 0.0f;
    Colour base = mix(top, bottom, t);
    for (int x = 0; x < w; ++x) {
      float fine = grainAt(area.left + x, y, seed ^ 0xa5u) - 0.5f;
      float v = (streak[x] + rowShade + fine * 0.35f) * grain;
      r.set(area.left + x, y, brighten(base, v));
    }
  }
}

void paintBevel(Raster& r, Box a, bool raised, float lightOpacity, float darkOpacity) {
  Colour topLeft = raised ? palette::highlight : palette::shadow;
  Colour bottomRight = raised ? palette::shadow : palette::highlight;
  // The opacities belong to the colours, not the sides: a sunken frame puts the shadow at
  // darkOpacity along the top and left.
  float tlOpacity = raised ? lightOpacity : darkOpacity;
  float brOpacity = raised ? darkOpacity : lightOpacity;
  for (int x = a.left; x < a.right; ++x) {
    r.blend(x, a.top, topLeft, tlOpacity);
    r.blend(x, a.bottom - 1, bottomRight, brOpacity);
  }
  // Skips the first and last rows, whose corners the loop above has already blended.
  for (int y = a.top + 1; y < a.bottom - 1; ++y) {
    r.blend(a.left, y, topLeft, tlOpacity);
    r.blend(a.right - 1, y, bottomRight, brOpacity);
  }
}

void paintRecess(Raster& r, Box inner, int width) {
  for (int i = 1; i <= width; ++i) {
    // The shadow fades outwards while the light is strongest on the outermost ring. At width 3 the
    // dark opacities are 0.75, 0.5 and 0.25, the light ones 0.175, 0.175 and 0.35.
    float k = float(width - i + 1) / float(width);
    paintBevel(r, inner.inset(-i), false, 0.35f * (i == width ? 1.0f : 0.5f), 0.75f * k);
  }
}

void paintGrooveH(Raster& r, int left, int right, int y, float opacity) {
  for (int x = left; x < right; ++x) {
    r.blend(x, y, palette::shadow, 0.55f * opacity);
    r.blend(x, y + 1, palette::highlight, 0.22f * opacity);
  }
}

void paintGrooveV(Raster& r, int x, int top, int bottom, float opacity) {
  for (int y = top; y < bottom; ++y) {
    r.blend(x, y, palette::shadow, 0.55f * opacity);
    r.blend(x + 1, y, palette::highlight, 0.22f * opacity);
  }
}

void paintScrew(Raster& r, Vec c, float radius) {
  Box area{int(c.x - radius - 2), int(c.y - radius - 2), int(c.x + radius + 3), int(c.y + radius + 3)};
  paintShape(r, area, [&](Vec p) { return circleDistance(p, {c.x + 0.6f, c.y + 0.6f}, radius + 0.4f); },
             palette::shadow);
  paintShape(r, area, [&](Vec p) { return circleDistance(p, c, radius); },
             [&](Vec p) {
               // Runs along the diagonal from light to dark: about 0.15 at the upper left rim, 0.5
               // in the middle and 0.85 at the lower right.
               float t = std::clamp(((p.x - c.x) + (p.y - c.y)) / (4.0f * radius) + 0.5f, 0.0f, 1.0f);
               return mix(Colour{150, 155, 163}, Colour{62, 66, 72}, t);
             });
  // The slot, at a fixed slant.
  Vec a{c.x - radius * 0.7f, c.y + radius * 0.35f}, b{c.x + radius * 0.7f, c.y - radius * 0.35f};
  paintShape(r, area, [&](Vec p) { return strokeDistance(p, {a, b}, 1.0f); }, Colour{30, 32, 36});
}

void paintRoundShadow(Raster& r, Vec centre, float radius, float spread, float opacity) {
  Vec c{centre.x + spread * 0.5f, centre.y + spread * 0.5f};
  Box area{int(c.x - radius - spread - 2), int(c.y - radius - spread - 2), int(c.x + radius + spread + 3),
           int(c.y + radius + spread + 3)};
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      float d = circleDistance({x + 0.5f, y + 0.5f}, c, radius);
      // Squaring softens the outer end: at half the spread a is 0.5 and the shadow has a quarter
      // of its opacity. The spread must be above zero.
      float a = std::clamp(1.0f - d / spread, 0.0f, 1.0f);
      r.blend(x, y, palette::shadow, a * a * opacity);
    }
}
