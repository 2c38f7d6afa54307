// The knob's parts: the handle dot the knob draws at its pointer position,
// and the ring of dots it paints at the positions below.
#include "tools/artwork/artwork.h"
#include "tools/artwork/editor_layout.h"
#include "tools/artwork/shapes.h"

#include <cmath>

Pixel knobDotCentre(int i) {
  // The knob's own placement for its 32 x 32 box: radius 13 around (15, 15),
  // from the lower left over the top to the lower right.
  const float radius = 13.0f;
  double theta = static_cast<double>(3.9269908f) + static_cast<double>(i) / 12.0 * static_cast<double>(4.712389f);
  int x = static_cast<int>(radius * std::sin(theta) + radius + 3.5) - 1;
  int y = static_cast<int>(radius - radius * std::cos(theta) + 3.5) - 1;
  return {x, y};
}

Raster makeKnobDot() {
  const int n = layout::dotSize;
  Raster r(n, n, pureWhite);
  const Colour under{92, 97, 105};  // the knob cap it travels on
  const Vec centre{n * 0.5f, n * 0.5f};
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      Vec p{x + 0.5f, y + 0.5f};
      float c = coverage(circleDistance(p, centre, n * 0.5f));
      if (c < 0.5f) continue;
      // A light bead, brightest towards the top left, with a dark lower rim.
      float lit = ((centre.x - p.x) + (centre.y - p.y)) / n;
      Colour bead = brighten(Colour{226, 230, 236}, 22.0f * lit);
      float rim = coverage(circleDistance(p, {centre.x - 0.4f, centre.y - 0.4f}, n * 0.5f - 1.1f));
      Colour colour = mix(Colour{40, 42, 46}, bead, rim);
      r.set(x, y, mix(under, colour, std::min(1.0f, c * 1.2f)));
      if (r.get(x, y) == pureWhite) r.set(x, y, Rgb{254, 254, 254});
    }
  return r;
}
