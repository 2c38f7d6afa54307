// The editor's panel: brushed graphite in two sections, the black display
// window, sockets for every control and the lettering that names them.
#include "tools/artwork/artwork.h"
#include "tools/artwork/editor_layout.h"
#include "tools/artwork/palette.h"
#include "tools/artwork/panel_kit.h"
#include "tools/artwork/shapes.h"

#include <cmath>

namespace {
constexpr int sectionDivider = 207;  // between the modulation and the level section

// A dial well in the knob's box: the dark ring the knob lights its dots on,
// unlit sockets at every dot position, and a metal cap in the middle that
// the handle dot travels on.
void paintKnobWell(Raster& r, Box knob) {
  const Vec centre{knob.left + 16.0f, knob.top + 16.0f};
  Box around = knob.inset(-3);
  // The bevelled hole, sunk into the panel.
  paintShape(r, around, [&](Vec p) { return circleDistance(p, centre, 17.5f); },
             [&](Vec p) {
               float t = ((p.x - centre.x) + (p.y - centre.y)) / 35.0f + 0.5f;
               return mix(Colour{14, 15, 17}, Colour{120, 126, 135}, t);
             });
  paintShape(r, around, [&](Vec p) { return circleDistance(p, centre, 16.0f); },
             [&](Vec p) {
               float t = ((p.y - centre.y)) / 32.0f + 0.5f;
               return mix(Colour{12, 13, 15}, Colour{26, 28, 31}, t);
             });
  // The dots' track and their unlit sockets.
  paintShape(r, around, [&](Vec p) { return std::fabs(circleDistance(p, {centre.x - 0.5f, centre.y - 0.5f}, 13.0f)) - 2.6f; },
             Colour{21, 23, 26});
  for (int i = 0; i < knobDotCount; ++i) {
    Pixel c = knobDotCentre(i);
    for (const Pixel& d : knobDotShape) r.set(knob.left + c.x + d.x, knob.top + c.y + d.y, Colour{33, 36, 40});
    r.set(knob.left + c.x, knob.top + c.y, Colour{40, 43, 48});
  }
  // The cap, with its shadow on the well.
  paintRoundShadow(r, centre, 9.5f, 3.0f, 0.9f);
  const float capRadius = 9.6f;
  paintShape(r, around, [&](Vec p) { return circleDistance(p, centre, capRadius + 0.8f); }, Colour{10, 11, 12});
  paintShape(r, around, [&](Vec p) { return circleDistance(p, centre, capRadius); },
             [&](Vec p) {
               float dx = (p.x - centre.x) / capRadius, dy = (p.y - centre.y) / capRadius;
               float dz = std::sqrt(std::fmax(0.0f, 1.0f - dx * dx - dy * dy));
               // A shallow dome lit from the top left.
               float nx = dx * 0.45f, ny = dy * 0.45f, nz = 0.3f + 0.7f * dz;
               float length = std::sqrt(nx * nx + ny * ny + nz * nz);
               float light = (-0.5f * nx - 0.6f * ny + 0.62f * nz) / length;
               float radial = std::hypot(dx, dy);
               float spun = std::sin(radial * 40.0f) * 2.0f;
               Colour base = mix(Colour{50, 53, 59}, Colour{128, 134, 143}, std::fmin(1.0f, std::fmax(0.0f, light)));
               return brighten(base, spun);
             });
  // A narrow lit rim at the top left of the cap, a shaded one at the bottom right.
  for (int y = around.top; y < around.bottom; ++y)
    for (int x = around.left; x < around.right; ++x) {
      Vec p{x + 0.5f, y + 0.5f};
      float d = circleDistance(p, centre, capRadius);
      if (d > -1.4f && d < 0.0f) {
        float along = ((centre.x - p.x) + (centre.y - p.y)) / (2.0f * capRadius);
        if (along > 0) r.blend(x, y, Colour{190, 196, 205}, along * 0.8f);
        else r.blend(x, y, palette::shadow, -along * 0.5f);
      }
    }
}

void paintField(Raster& r, Box field) {
  paintRecess(r, field, 2);
  r.fill(field, palette::black);
}

// Answers the column right of the lettering.
int paintLogo(Raster& r, const Fonts& fonts) {
  const Box at = layout::logo;
  // The largest lettering that fits the logo's box, a pixel to spare.
  TextMask word, two;
  int total = 0;
  for (float cap = 11.0f; cap >= 6.0f; cap -= 1.0f) {
    float scale = fonts.narrowBold.scaleForCapHeight(cap);
    word = fonts.narrowBold.render("Trembix", scale, 0, 1.2f);
    two = fonts.bold.render("2", fonts.bold.scaleForCapHeight(cap), 0, 1.2f);
    total = word.left + word.advance + two.left + two.width;
    if (total <= at.width() - 2 && word.height <= at.height() - 2) break;
  }
  int x = at.left + (at.width() - total) / 2 - word.left;
  int baseline = at.top + (at.height() - 1 + (-word.top)) / 2;
  int twoX = x + word.advance;
  paintText(r, word, x + 1, baseline + 1, palette::shadow, 0.7f);
  paintText(r, two, twoX + 1, baseline + 1, palette::shadow, 0.7f);
  // Metal lettering: bright at the top of the letters, darker below.
  for (int y = 0; y < word.height; ++y)
    for (int px = 0; px < word.width; ++px) {
      float t = float(y) / float(word.height);
      r.blend(x + word.left + px, baseline + word.top + y, mix(Colour{236, 239, 243}, Colour{168, 174, 184}, t),
              word.at(px, y));
    }
  paintText(r, two, twoX, baseline, palette::accent);
  return twoX + two.left + two.width;
}
}  // namespace

Raster makeBackground(const Fonts& fonts) {
  using namespace layout;
  Raster r(editorWidth, editorHeight);
  paintBrushed(r, {0, 0, editorWidth, editorHeight}, palette::panelTop, palette::panelBottom, 0x1001u, 4.5f);
  paintBevel(r, {0, 0, editorWidth, editorHeight}, true, 0.5f, 0.8f);
  paintBevel(r, {1, 1, editorWidth - 1, editorHeight - 1}, true, 0.15f, 0.3f);
  paintGrooveV(r, sectionDivider, 8, editorHeight - 8);

  for (Vec screw : {Vec{5.5f, 5.5f}, Vec{314.5f, 5.5f}, Vec{5.5f, 207.5f}, Vec{314.5f, 207.5f}})
    paintScrew(r, screw, 2.5f);

  // Header: the product's name, what it is, and the level section's title.
  int logoRight = paintLogo(r, fonts);
  {
    TextMask what = fonts.narrowBold.render("AMPLITUDE MODULATOR", fonts.narrowBold.scaleForCapHeight(6.0f), 1, 1.3f);
    paintText(r, what, logoRight + 6 - what.left, 20 + 1, palette::shadow, 0.5f);
    paintText(r, what, logoRight + 6 - what.left, 20, palette::dimLabel);
  }

  // The display window.
  paintRecess(r, waveDisplay, 2);
  paintBevel(r, waveDisplay.inset(-3), true, 0.25f, 0.0f);
  r.fill(waveDisplay, palette::black);

  // The shape row, and its caption in a bracket beneath.
  for (const Box& b : shapeButtons) paintRecess(r, b, 1);
  {
    const int y = 130;
    const float centre = (shapeButtons[0].left + shapeButtons[shapeCount - 1].right) * 0.5f;
    TextMask caption = fonts.narrowBold.render("SHAPE", fonts.narrowBold.scaleForCapHeight(6.0f), 1, 1.3f);
    int x = centredX(caption, centre);
    int gapLeft = x + caption.left - 5, gapRight = x + caption.left + caption.width + 4;
    paintGrooveH(r, shapeButtons[0].left + 1, gapLeft, y);
    paintGrooveH(r, gapRight, shapeButtons[shapeCount - 1].right - 1, y);
    paintGrooveV(r, shapeButtons[0].left, 127, y + 1);
    paintGrooveV(r, shapeButtons[shapeCount - 1].right - 2, 127, y + 1);
    paintText(r, caption, x, y + 4, palette::shadow, 0.55f);
    paintText(r, caption, x, y + 3, palette::label);
  }

  // Speed and Depth: value window, dial, name.
  for (const Box* field : {&speedField, &depthField}) paintField(r, *field);
  paintKnobWell(r, speedKnob);
  paintKnobWell(r, depthKnob);
  paintLabel(r, fonts.narrowBold, "SPEED", speedKnob.left + 16.0f, 198, 6.0f, 1, palette::label);
  paintLabel(r, fonts.narrowBold, "DEPTH", depthKnob.left + 16.0f, 198, 6.0f, 1, palette::label);
  paintRecess(r, monoStereoButton, 1);
  paintRecess(r, syncButton, 1);

  // The level section: name, value window and fader for each.
  const char* levelNames[3] = {"INPUT", "OUTPUT", "MIX"};
  Raster track = makeFaderTrack();
  for (int i = 0; i < 3; ++i) {
    const Box& f = faders[i];
    paintRecess(r, f, 2);
    r.paste(track, f.left, f.top);
    paintField(r, levelFields[i]);
    paintLabel(r, fonts.narrowBold, levelNames[i], (levelFields[i].left + levelFields[i].right) * 0.5f, 34, 6.0f, 0,
               palette::label);
  }
  paintLabel(r, fonts.narrowBold, "LEVELS", (faders[0].left + faders[2].right) * 0.5f, 20, 5.0f, 2, palette::dimLabel);
  paintLabel(r, fonts.narrowBold, "NORVALENT", (faders[0].left + faders[2].right) * 0.5f, 204, 5.0f, 2,
             palette::dimLabel);
  return r;
}
