// The two-state buttons: the upper half raised and dark, the lower half
// pressed in with its symbol or word lit in aqua.
#include "tools/artwork/artwork.h"
#include "tools/artwork/editor_layout.h"
#include "tools/artwork/palette.h"
#include "tools/artwork/panel_kit.h"
#include "tools/artwork/shapes.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {
// Builds each button picture by stacking layers: the panel behind the button, then a face, then a
// symbol or word. The three makers at the end only choose a rectangle on the panel and a painter
// for the content; twoStates runs the same steps for the unlit and the lit state and joins the
// results. Everything is drawn in the button's own coordinates, with y growing downwards, and
// nothing is kept between calls.
constexpr float kPi = 3.14159265f;
using Content = std::function<void(Raster& face, bool lit)>;

// The dark outer shape fills the button and the inner one is inset by a pixel, which leaves a dark
// rim. Pixels outside the rounded corners keep what the raster already held, so it must arrive
// holding the panel.
void paintFace(Raster& r, bool lit) {
  const float w = layout::buttonWidth, h = layout::buttonHeight;
  Box all{0, 0, layout::buttonWidth, layout::buttonHeight};
  auto outer = [&](Vec p) { return roundedBoxDistance(p, 0.0f, 0.0f, w, h, 2.5f); };
  auto inner = [&](Vec p) { return roundedBoxDistance(p, 1.0f, 1.0f, w - 1.0f, h - 1.0f, 1.8f); };
  paintShape(r, all, outer, Colour{12, 13, 15});
  if (!lit) {
    paintShape(r, all, inner, [&](Vec p) { return mix(Colour{92, 97, 106}, Colour{58, 62, 69}, p.y / h); });
    // Light from the top left catches the upper edge.
    for (int x = 2; x < layout::buttonWidth - 2; ++x) r.blend(x, 1, palette::highlight, 0.55f);
    for (int y = 2; y < layout::buttonHeight - 3; ++y) r.blend(1, y, palette::highlight, 0.25f);
  } else {
    paintShape(r, all, inner, [&](Vec p) { return mix(Colour{26, 38, 41}, Colour{40, 58, 60}, p.y / h); });
    // Pressed in: the upper edge lies in shadow, the lower one catches light.
    for (int x = 2; x < layout::buttonWidth - 2; ++x) {
      r.blend(x, 1, palette::shadow, 0.6f);
      r.blend(x, layout::buttonHeight - 2, palette::accent, 0.18f);
    }
  }
}

Raster twoStates(const Raster& background, Box at, const Content& content) {
  Raster picture(layout::buttonWidth, 2 * layout::buttonHeight);
  for (int state = 0; state < 2; ++state) {
    // A fresh crop for each state, because the soft corners blend with what lies under them and
    // would otherwise pick up the first state's paint.
    Raster face = background.crop(at);
    paintFace(face, state == 1);
    content(face, state == 1);
    picture.paste(face, 0, state * layout::buttonHeight);
  }
  return picture;
}

// The points are joined in order into one line, so two points with the same x make an upright
// edge. An unknown code gives an empty list.
std::vector<Vec> symbolPoints(int32_t shapeCode) {
  // A box of 16 x 6 pixels centred on the button, one cycle of the shape,
  // pixel centres on the extremes so flat runs stay sharp.
  const float left = 9.5f, right = 24.5f, top = 3.5f, bottom = 9.5f, middle = 6.5f;
  const float mid = (left + right) * 0.5f;
  switch (shapeCode) {
    case SHAPE_SINE: {
      std::vector<Vec> points;
      for (int i = 0; i <= 48; ++i) {
        float t = i / 48.0f;
        // Subtracting makes the wave rise first: i = 12 gives t = 0.25 and the point (13.25, 3.5),
        // on the top edge.
        points.push_back({left + (right - left) * t, middle - 3.0f * std::sin(2.0f * kPi * t)});
      }
      return points;
    }
    case SHAPE_SQUARE:
      return {{left, bottom}, {left, top}, {mid, top}, {mid, bottom}, {right, bottom}, {right, top}};
    case SHAPE_SAW_POS:
      // Two teeth, each 7.5 pixels wide: up from 9.5 to 17, straight down, then the same again to
      // 24.5.
      return {{left, bottom}, {mid, top}, {mid, bottom}, {right, top}, {right, bottom}};
    case SHAPE_SAW_NEG:
      return {{left, bottom}, {left, top}, {mid, bottom}, {mid, top}, {right, bottom}};
    case SHAPE_TRIANGLE: {
      // q is 3.75, so the peak is at x = 13.25, the trough at 20.75, and the line crosses the
      // middle at 17.
      float q = (right - left) * 0.25f;
      return {{left, middle}, {left + q, top}, {right - q, bottom}, {right, middle}};
    }
  }
  return {};
}

void paintSymbol(Raster& r, const std::vector<Vec>& points, bool lit) {
  Box all{0, 0, r.width(), r.height()};
  // The width is captured by copy because the inner lambda outlives the outer one's parameter; the
  // points outlive both.
  auto stroke = [&](float width) { return [&points, width](Vec p) { return strokeDistance(p, points, width); }; };
  if (lit) {
    // The wide faint stroke goes first so that the narrow bright one stays crisp on top.
    paintShape(r, all, stroke(4.0f), palette::accent, 0.22f);
    paintShape(r, all, stroke(1.3f), palette::accentGlow);
  } else {
    // Printed on the raised face, with a shadow below it.
    std::vector<Vec> below;
    for (Vec p : points) below.push_back({p.x, p.y + 1.0f});
    paintShape(r, all, [&](Vec p) { return strokeDistance(p, below, 1.25f); }, palette::shadow, 0.45f);
    paintShape(r, all, stroke(1.25f), Colour{160, 166, 176});
  }
}

void paintWord(Raster& r, const Typeface& face, const std::string& word, bool lit) {
  float scale = face.scaleForCapHeight(6.0f);
  TextMask text = face.render(word, scale, 0, 1.3f);
  int x = centredX(text, layout::buttonWidth * 0.5f);
  int baseline = 9;
  if (lit) {
    // A soft glow: the word spread by a pixel, faint.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx || dy) paintText(r, text, x + dx, baseline + dy, palette::accent, 0.10f);
    paintText(r, text, x, baseline, palette::accentGlow);
  } else {
    paintText(r, text, x, baseline + 1, palette::shadow, 0.5f);
    paintText(r, text, x, baseline, Colour{178, 184, 193});
  }
}
}  // namespace

// The index s picks both the shape's code and its rectangle, so both tables must share one order,
// and s must lie from 0 to shapeCount - 1.
Raster makeShapeButton(int32_t s, const Raster& background) {
  std::vector<Vec> points = symbolPoints(shapes[s].code);
  return twoStates(background, layout::shapeButtons[s],
                   [&](Raster& face, bool lit) { paintSymbol(face, points, lit); });
}

Raster makeMonoStereoButton(const Fonts& fonts, const Raster& background) {
  return twoStates(background, layout::monoStereoButton,
                   [&](Raster& face, bool lit) { paintWord(face, fonts.narrowBold, lit ? "STEREO" : "MONO", lit); });
}

Raster makeSyncButton(const Fonts& fonts, const Raster& background) {
  return twoStates(background, layout::syncButton,
                   [&](Raster& face, bool lit) { paintWord(face, fonts.narrowBold, "SYNC", lit); });
}
