/*
 * Composes finished pictures of the editor from the separate bitmaps, without opening a window.
 * composeEditor starts from a copy of the background and lets one helper per control paste its
 * part in. The wave display and the knobs draw on a crop of the clean background and the faders on
 * a copy of the track, then paste the result back at the control's box. Text goes through
 * drawCentred, which the splash shares.
 */
#include "tools/artwork/preview.h"

#include "tools/artwork/editor_layout.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
// A line without its end point, as the window system draws one.
void line(Raster& r, int x0, int y0, int x1, int y1, Rgb c) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // err weighs the steps in x against those in y. Both tests below may pass in one round, which
  // gives a diagonal step; equal end points draw nothing.
  int err = dx + dy;
  while (x0 != x1 || y0 != y1) {
    r.set(x0, y0, c);
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void drawWaveDisplay(Raster& r, const Raster& background, int shape, float scale) {
  const Box b = layout::waveDisplay;
  const int width = b.width(), height = b.height();
  Raster view = background.crop(b);
  const int centreY = height / 2, half = height / 2 - 1, count = width;
  std::vector<float> curve(count, 0.0f);
  const int points = 186;  // as the editor hands its display
  // Negated because rows count downwards. Beyond 186 points the curve stays at zero, and a
  // narrower display ends the loop early.
  for (int i = 0; i < points && i < count; ++i) curve[i] = -(half * shapes[shape].displayPoint(i, points));
  curve[count - 1] = 0.0f;
  line(view, 0, centreY, count - 1, centreY, {180, 0, 0});
  int x = 0, y = centreY;
  for (int i = 0; i <= count - 2; ++i) {
    // In a display 50 high the centre is 25 and half is 24, so at scale 1 a displayPoint of 1
    // lands on row 2 and one of -1 on row 49.
    int ny = centreY + static_cast<int>(curve[i] * scale + 0.5f);
    // Each segment omits its end point, which the next one draws as its start, so the curve has no
    // gaps.
    line(view, x, y, i, ny, {255, 255, 255});
    x = i, y = ny;
  }
  line(view, x, y, count - 1, centreY, {255, 255, 255});
  r.paste(view, b.left, b.top);
}

void drawKnob(Raster& r, const Pictures& p, Box knob, float value) {
  Raster view = p.background.crop(knob);
  const double slope = 1.0 / -4.712389, intercept = -slope * 3.9269908;
  // Solves to 3.927 - 4.712 * value radians: 0 points to the lower left, 0.5 straight up and 1 to
  // the lower right. The dot's point is then (12, 20), (16, 10) or (20, 20).
  double alpha = (value - intercept) / slope;
  int hx = static_cast<int>(16.0 + std::cos(alpha) * 6.0 + 0.5);
  int hy = static_cast<int>(16.0 - std::sin(alpha) * 6.0 + 0.5);
  view.pasteTransparent(p.dot, hx - 3, hy - 3);
  // Lights the dots up to the value: 0.5 lights dots 0 to 6, zero still lights the first, and a
  // negative value none.
  for (int i = 0; i < knobDotCount && (i == 0 ? 0.0f : i / 12.0f) <= value && value >= 0.0f; ++i) {
    // Runs from blue to green; dot 12 gives 50, 254, 51, so the bytes do not wrap for values up to
    // 1.
    Rgb c{50, static_cast<uint8_t>(50 + 17 * i), static_cast<uint8_t>(255 - 17 * i)};
    Pixel centre = knobDotCentre(i);
    for (const Pixel& d : knobDotShape) view.set(centre.x + d.x, centre.y + d.y, c);
  }
  r.paste(view, knob.left, knob.top);
}

void drawFader(Raster& r, const Pictures& p, Box fader, float value) {
  Raster view = p.track;
  // Truncates just as indexRow does for the track, so the handle's index line meets the tick of
  // the same value.
  int top = static_cast<int>(layout::handleTravel * (1.0f - value));
  view.pasteTransparent(p.handle, 0, top);
  r.paste(view, fader.left, fader.top);
}

void drawButton(Raster& r, const Raster& picture, Box at, bool on) {
  // The picture holds both states stacked, off in the upper half and on in the lower.
  r.paste(picture.crop({0, on ? layout::buttonHeight : 0, layout::buttonWidth,
                        on ? 2 * layout::buttonHeight : layout::buttonHeight}),
          at.left, at.top);
}

// White text centred in a box the way the window system centres one line.
void drawCentred(Raster& r, const Typeface& face, float em, const std::string& text, Box box) {
  float scale = face.scaleForEm(em);
  TextMask mask = face.render(text, scale, 0, 1.0f, false);
  // Cell height and baseline are rounded separately: em 9 gives a cell of 10 with the baseline 8
  // below its top, em 11 gives 12 and 10.
  int cell = static_cast<int>(std::lround(em * 1.117f));
  int top = box.top + (box.height() - cell) / 2;
  int baseline = top + static_cast<int>(std::lround(em * 0.905f));
  // Centres the pen advance, side bearings included, where centredX centres the ink.
  int x = box.left + (box.width() - mask.advance) / 2;
  paintText(r, mask, x, baseline, {255, 255, 255});
}

void drawField(Raster& r, const Fonts& fonts, Box field, const std::string& text) {
  r.fill(field, {0, 0, 0});
  // The text is centred in the field's own rectangle, a pixel smaller than the painted box.
  drawCentred(r, fonts.regular, 9.0f, text, {field.left, field.top, field.right - 1, field.bottom - 1});
}
}  // namespace

Raster composeEditor(const Pictures& p, const Fonts& fonts, const EditorState& s) {
  Raster r = p.background;
  drawWaveDisplay(r, p.background, s.shape, s.depth);
  for (int i = 0; i < shapeCount; ++i) drawButton(r, p.shapes[i], layout::shapeButtons[i], i == s.shape);
  drawKnob(r, p, layout::depthKnob, s.depth);
  drawField(r, fonts, layout::depthField, s.depthText);
  drawKnob(r, p, layout::speedKnob, s.speed);
  drawField(r, fonts, layout::speedField, s.speedText);
  for (int i = 0; i < 3; ++i) {
    drawFader(r, p, layout::faders[i], s.levels[i]);
    drawField(r, fonts, layout::levelFields[i], s.levelTexts[i]);
  }
  drawButton(r, p.monoStereo, layout::monoStereoButton, s.stereo);
  drawButton(r, p.sync, layout::syncButton, s.sync);
  return r;
}

Raster composeSplash(const Pictures& p, const Fonts& fonts) {
  Raster r = p.splash;
  drawCentred(r, fonts.regular, 11.0f, "Version 1.1.1", {0, layout::versionTop, layout::editorWidth, layout::versionBottom});
  return r;
}

Raster magnify(const Raster& picture, int factor) {
  Raster big(picture.width() * factor, picture.height() * factor);
  // Integer division repeats the source pixels: at factor 4, columns 0 to 3 all read column 0.
  for (int y = 0; y < big.height(); ++y)
    for (int x = 0; x < big.width(); ++x) big.set(x, y, picture.get(x / factor, y / factor));
  return big;
}
