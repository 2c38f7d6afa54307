// The fader: a dark channel with a centre slot and scale ticks, and a
// metal handle with an aqua index line.
#include "tools/artwork/artwork.h"
#include "tools/artwork/editor_layout.h"
#include "tools/artwork/palette.h"
#include "tools/artwork/panel_kit.h"
#include "tools/artwork/shapes.h"

#include <algorithm>

namespace {
// The row the handle's index line crosses at value v.
int indexRow(float v) { return static_cast<int>(layout::handleTravel * (1.0f - v)) + layout::handleHeight / 2; }

// The handle is 22 pixels wide from the track's left edge, so the slot runs
// under its middle, not the track's.
constexpr float slotCentre = layout::handleWidth * 0.5f;
}  // namespace

Raster makeFaderTrack() {
  using namespace layout;
  Raster r(trackWidth, trackHeight);
  paintBrushed(r, {0, 0, trackWidth, trackHeight}, Colour{34, 36, 41}, Colour{26, 28, 32}, 0x7ac4u, 2.0f);
  // Sunken channel: shade along the top and left, light along the bottom and right.
  paintBevel(r, {0, 0, trackWidth, trackHeight}, false, 0.30f, 0.85f);
  paintBevel(r, {1, 1, trackWidth - 1, trackHeight - 1}, false, 0.0f, 0.35f);

  // Scale ticks on both sides of the slot, long at the quarters.
  for (int tenth = 0; tenth <= 20; ++tenth) {
    float v = tenth / 20.0f;
    bool quarter = tenth % 5 == 0;
    bool tenthMark = tenth % 2 == 0;
    if (!quarter && !tenthMark) continue;
    int y = indexRow(v);
    int length = quarter ? 4 : 2;
    Colour tick = quarter ? Colour{132, 138, 148} : Colour{76, 80, 88};
    for (int i = 0; i < length; ++i) {
      r.blend(int(slotCentre) - 4 - i, y, tick, 1.0f);
      r.blend(int(slotCentre) + 3 + i, y, tick, 1.0f);
    }
    // Outside the handle's reach the quarter marks stay visible.
    if (quarter)
      for (int x = handleWidth; x < trackWidth - 1; ++x) r.blend(x, y, tick, 1.0f);
  }

  // The slot, cut deep: black core, shaded left wall, lit right lip.
  int top = indexRow(1.0f) - 1, bottom = indexRow(0.0f) + 2;
  int sx = int(slotCentre) - 1;
  for (int y = top; y < bottom; ++y) {
    r.set(sx - 1, y, Colour{14, 15, 17});
    r.set(sx, y, Colour{2, 2, 3});
    r.set(sx + 1, y, Colour{4, 4, 5});
    r.blend(sx + 2, y, Colour{96, 101, 110}, 0.8f);
  }
  for (int x = sx - 1; x <= sx + 2; ++x) {
    r.blend(x, top - 1, palette::shadow, 0.6f);
    r.blend(x, bottom, Colour{96, 101, 110}, 0.6f);
  }
  return r;
}

Raster makeFaderHandle() {
  using namespace layout;
  const float w = handleWidth, h = handleHeight;
  Raster r(handleWidth, handleHeight, pureWhite);
  // The colour a handle edge pixel is blended with: the dark channel under it.
  const Colour under{30, 32, 36};
  for (int y = 0; y < handleHeight; ++y)
    for (int x = 0; x < handleWidth; ++x) {
      Vec p{x + 0.5f, y + 0.5f};
      float d = roundedBoxDistance(p, 0.0f, 0.0f, w, h, 2.0f);
      float c = coverage(d);
      if (c < 0.5f) continue;  // see-through
      float t = p.y / h;
      Colour body = mix(Colour{196, 201, 208}, Colour{104, 109, 117}, t);
      // Gripping ridges across the cap, lit on their upper side.
      if (y == 2 || y == 6) body = brighten(body, 16.0f);
      if (y == 1 || y == 5) body = brighten(body, -10.0f);
      // The outline, dark all round, lit at the top.
      float edge = coverage(d + 1.0f);
      Colour rim = y == 0 ? Colour{228, 231, 236} : Colour{24, 26, 29};
      Colour colour = mix(rim, body, edge);
      if (y == handleHeight / 2 && x > 1 && x < handleWidth - 2) colour = palette::accent;
      r.set(x, y, mix(under, colour, std::min(1.0f, c * 1.15f)));
      if (r.get(x, y) == pureWhite) r.set(x, y, Rgb{254, 254, 254});
    }
  return r;
}
