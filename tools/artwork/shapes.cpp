/*
 * Each function measures how far a point lies from a shape's edge, and coverage turns that into a
 * pixel weight: half on the edge, none from half a pixel outside.
 */
#include "tools/artwork/shapes.h"

#include <algorithm>
#include <cmath>

float circleDistance(Vec p, Vec centre, float radius) {
  return std::hypot(p.x - centre.x, p.y - centre.y) - radius;
}

float roundedBoxDistance(Vec p, float left, float top, float right, float bottom, float radius) {
  float cx = (left + right) * 0.5f, cy = (top + bottom) * 0.5f;
  // A box 20 wide with radius 4 gets hx 6; subtracting the radius at the end grows this core back
  // with round corners.
  float hx = (right - left) * 0.5f - radius, hy = (bottom - top) * 0.5f - radius;
  float qx = std::fabs(p.x - cx) - hx, qy = std::fabs(p.y - cy) - hy;
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  float inside = std::min(std::max(qx, qy), 0.0f);
  return outside + inside - radius;
}

float strokeDistance(Vec p, const std::vector<Vec>& points, float width) {
  // Fewer than two points leave this huge distance, so nothing is painted.
  float best = 1e9f;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec a = points[i], b = points[i + 1];
    float dx = b.x - a.x, dy = b.y - a.y;
    float length2 = dx * dx + dy * dy;
    // A repeated point would divide by zero.
    float t = length2 > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    best = std::min(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
  }
  return best - width * 0.5f;
}

float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }
