// The splash picture: the name large over a deep blue-black field, a
// modulated wave in the knob ring's blue to green, and a dark band for the
// version line the splash view writes at y 140..155.
#include "tools/artwork/artwork.h"
#include "tools/artwork/editor_layout.h"
#include "tools/artwork/palette.h"
#include "tools/artwork/panel_kit.h"
#include "tools/artwork/shapes.h"

#include <cmath>
#include <vector>

namespace {
constexpr float kPi = 3.14159265f;
constexpr Colour ringFirst{50, 50, 255}, ringLast{50, 255, 50};

// Half the wave's height at x, swinging between 1.3 and 13 pixels and repeating every 140 pixels.
float envelope(float x) { return 13.0f * (0.55f + 0.45f * std::sin(2.0f * kPi * (x - 20.0f) / 140.0f)); }
}  // namespace

Raster makeSplash(const Fonts& fonts) {
  using namespace layout;
  Raster r(editorWidth, editorHeight);
  const Vec glowCentre{160.0f, 64.0f};
  for (int y = 0; y < editorHeight; ++y)
    for (int x = 0; x < editorWidth; ++x) {
      float t = float(y) / float(editorHeight - 1);
      Colour c = mix(Colour{22, 27, 36}, Colour{7, 8, 11}, t);
      // Dividing x by 1.6 stretches the glow into an ellipse that fades out 176 pixels to the side
      // of its centre but 110 above or below it.
      float d = std::hypot((x - glowCentre.x) / 1.6f, y - glowCentre.y) / 110.0f;
      float glow = std::fmax(0.0f, 1.0f - d);
      c = mix(c, Colour{34, 62, 72}, glow * glow * 0.8f);
      c = brighten(c, (grainAt(x, y, 0x1010u) - 0.5f) * 2.0f);
      r.set(x, y, c);
    }
  paintBevel(r, {0, 0, editorWidth, editorHeight}, true, 0.35f, 0.9f);

  // The wave: a fast carrier inside a slow envelope, as the effect shapes it.
  const float centreY = 117.0f;
  std::vector<Vec> carrier, upper, lower;
  // Four samples a pixel keep the carrier's bends smooth, and the inclusive end carries the lines
  // right up to the picture's right edge.
  for (int i = 0; i <= 4 * editorWidth; ++i) {
    float x = i * 0.25f;
    carrier.push_back({x, centreY - envelope(x) * std::sin(x * 0.62f)});
    upper.push_back({x, centreY - envelope(x) - 1.5f});
    lower.push_back({x, centreY + envelope(x) + 1.5f});
  }
  // The tallest crest reaches 13 pixels from y 117, and the outlines and wide stroke add under 3
  // more, so these rows hold the whole wave. Each pixel is measured against every segment, so a
  // taller band costs time.
  Box band{0, 95, editorWidth, 137};
  auto alongRing = [](Vec p) { return mix(ringFirst, ringLast, p.x / float(editorWidth)); };
  auto tint = [&](Vec p) { return mix(alongRing(p), Colour{200, 230, 240}, 0.35f); };
  paintShape(r, band, [&](Vec p) { return strokeDistance(p, upper, 0.8f); }, tint, 0.35f);
  paintShape(r, band, [&](Vec p) { return strokeDistance(p, lower, 0.8f); }, tint, 0.35f);
  // The wide, faint stroke goes down first as a halo; the thin one at full opacity must follow to
  // stay crisp on top.
  paintShape(r, band, [&](Vec p) { return strokeDistance(p, carrier, 4.5f); }, alongRing, 0.18f);
  paintShape(r, band, [&](Vec p) { return strokeDistance(p, carrier, 1.2f); }, tint);

  // The name.
  float scale = fonts.bold.scaleForCapHeight(30.0f);
  TextMask word = fonts.bold.render("Trembix", scale, 0, 1.1f);
  TextMask two = fonts.bold.render("2", scale, 0, 1.1f);
  // The 2 is the gap between the word and the digit. Both are centred as one unit, so the digit's
  // positions below must repeat the same gap.
  int total = word.advance + 2 + two.advance;
  int x = (editorWidth - total) / 2, baseline = 76;
  paintText(r, word, x + 2, baseline + 2, palette::shadow, 0.8f);
  // The 4 is that gap plus the shadow's offset of 2. Both shadows are painted before either text,
  // so the digit's shadow cannot darken the word.
  paintText(r, two, x + word.advance + 4, baseline + 2, palette::shadow, 0.8f);
  for (int y = 0; y < word.height; ++y)
    for (int px = 0; px < word.width; ++px) {
      float t = float(y) / float(word.height);
      // The shade jumps from light to darker grey at half the mask's height, which gives the
      // letters a hard horizon like polished metal; the mask's value serves as the opacity.
      Colour metal = t < 0.5f ? mix(Colour{246, 248, 250}, Colour{200, 206, 214}, t * 2.0f)
                              : mix(Colour{160, 167, 178}, Colour{212, 218, 226}, (t - 0.5f) * 2.0f);
      r.blend(x + word.left + px, baseline + word.top + y, metal, word.at(px, y));
    }
  for (int y = 0; y < two.height; ++y)
    for (int px = 0; px < two.width; ++px) {
      float t = float(y) / float(two.height);
      r.blend(x + word.advance + 2 + two.left + px, baseline + two.top + y,
              mix(palette::accentGlow, Colour{40, 170, 150}, t), two.at(px, y));
    }
  paintLabel(r, fonts.narrowBold, "AMPLITUDE MODULATOR", editorWidth * 0.5f, 90, 7.0f, 3, palette::dimLabel);

  // The version band: kept dark and calm for white text.
  for (int y = versionTop - 3; y < versionBottom + 3; ++y)
    for (int px = 0; px < editorWidth; ++px) {
      // Runs from 0 in the middle to 1 at the left edge, so the share of the existing picture kept
      // rises from 0.25 to 0.85 towards the sides. Since the pixels are read back here, the
      // background must already be painted.
      float edge = std::fmin(std::fabs(px - editorWidth * 0.5f) / (editorWidth * 0.5f), 1.0f);
      r.set(px, y, mix(Colour{5, 6, 9}, r.colourAt(px, y), 0.25f + 0.6f * edge * edge));
    }
  for (int px = 40; px < editorWidth - 40; ++px) {
    // Full strength in the middle, falling to nothing at 40 pixels from the sides, so the two
    // rules have no visible ends.
    float fade = 1.0f - std::fabs(px - editorWidth * 0.5f) / (editorWidth * 0.5f - 40.0f);
    r.blend(px, versionTop - 4, palette::accent, 0.35f * fade);
    r.blend(px, versionBottom + 3, palette::accent, 0.35f * fade);
  }

  paintLabel(r, fonts.narrowBold, "NORVALENT", editorWidth * 0.5f, 184, 6.0f, 3, palette::label);
  paintLabel(r, fonts.narrowBold, "CLICK TO CLOSE", editorWidth * 0.5f, 201, 5.0f, 2, Colour{90, 96, 106});
  return r;
}
