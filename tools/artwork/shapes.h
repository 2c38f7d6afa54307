// Anti-aliased shapes as signed distances (negative inside, in pixels) and
// the painting of a distance field with a colour. Pixel (x, y) covers the
// square from (x, y) to (x + 1, y + 1), so its centre is (x + 0.5, y + 0.5).
#pragma once

#include "tools/image/raster.h"

#include <vector>

struct Vec {
  float x, y;
};

float circleDistance(Vec p, Vec centre, float radius);
// A box given by continuous edges, with rounded corners.
float roundedBoxDistance(Vec p, float left, float top, float right, float bottom, float radius);
// Distance to a polyline (unsigned), minus half the stroke width.
float strokeDistance(Vec p, const std::vector<Vec>& points, float width);

// How much of a pixel a shape at distance d covers.
float coverage(float distance);

// Paints every pixel of area with colourAt(centre) weighted by the coverage
// of shapeDistance(centre), times opacity.
template <class Distance, class Shade>
void paintShape(Raster& r, Box area, Distance shapeDistance, Shade colourAt, float opacity = 1.0f) {
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      Vec p{x + 0.5f, y + 0.5f};
      float c = coverage(shapeDistance(p));
      if (c > 0.0f) r.blend(x, y, colourAt(p), c * opacity);
    }
}

template <class Distance>
void paintShape(Raster& r, Box area, Distance shapeDistance, Colour colour, float opacity = 1.0f) {
  paintShape(r, area, shapeDistance, [colour](Vec) { return colour; }, opacity);
}
