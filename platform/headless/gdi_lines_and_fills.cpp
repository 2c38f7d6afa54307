// Lines, fills and single pixels of the headless stand-in. Lines leave out
// their end point and fills their right and bottom edge, as the system's do.
#include "platform/headless/gdi_objects.h"
#include "platform/win32.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace headless {
namespace gdi {
namespace {

struct DashPattern {
  int count;
  int lengths[6];
};

// On and off runs of the styled one-pixel pens, starting with "on".
const DashPattern* patternOf(UINT style) {
  static const DashPattern dash{2, {18, 6}};
  static const DashPattern dot{2, {3, 3}};
  static const DashPattern dashDot{4, {9, 6, 3, 6}};
  static const DashPattern dashDotDot{6, {9, 3, 3, 3, 3, 3}};
  switch (style) {
    case PS_DASH: return &dash;
    case PS_DOT: return &dot;
    case PS_DASHDOT: return &dashDot;
    case PS_DASHDOTDOT: return &dashDotDot;
  }
  return nullptr;
}

bool patternIsOn(const DashPattern& p, int position) {
  int period = 0;
  for (int i = 0; i < p.count; ++i) period += p.lengths[i];
  int at = position % period;
  for (int i = 0; i < p.count; ++i) {
    if (at < p.lengths[i]) return (i % 2) == 0;
    at -= p.lengths[i];
  }
  return false;
}

void stamp(const Surface& s, int x, int y, int width, uint32_t pixel) {
  if (width <= 1) {
    s.put(x, y, pixel);
    return;
  }
  // A round pen tip of the pen's width, centred on the line.
  int lo = -(width / 2), hi = lo + width - 1;
  double centre = (lo + hi) / 2.0, radius = width / 2.0;
  for (int dy = lo; dy <= hi; ++dy)
    for (int dx = lo; dx <= hi; ++dx) {
      double ex = dx - centre, ey = dy - centre;
      if (ex * ex + ey * ey <= radius * radius) s.put(x + dx, y + dy, pixel);
    }
}

// Cuts a segment to a box a little larger than the surface, so that a line
// with far-away ends costs no more than one across the surface. Lines within
// reach are left exactly as given.
bool clipFarLine(const Surface& s, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) {
  const int64_t reach = 1 << 15;
  auto near = [&](int64_t v, int size) { return v >= -reach && v <= size + reach; };
  if (near(x0, s.width) && near(x1, s.width) && near(y0, s.height) && near(y1, s.height))
    return true;
  double left = -16, top = -16, right = s.width + 16.0, bottom = s.height + 16.0;
  double t0 = 0, t1 = 1, dx = static_cast<double>(x1 - x0), dy = static_cast<double>(y1 - y0);
  double p[4] = {-dx, dx, -dy, dy};
  double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  int64_t nx0 = std::llround(x0 + t0 * dx), ny0 = std::llround(y0 + t0 * dy);
  int64_t nx1 = std::llround(x0 + t1 * dx), ny1 = std::llround(y0 + t1 * dy);
  x0 = nx0, y0 = ny0, x1 = nx1, y1 = ny1;
  return true;
}

// a / b rounded up, for b > 0.
int64_t ceilDivide(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && a > 0) ? q + 1 : q;
}

void drawLine(DeviceContext& c, int fromX, int fromY, int toX, int toY) {
  Pen* pen = findPen(c.pen);
  if (!pen || pen->description.lopnStyle == PS_NULL) return;
  Surface s = surfaceOf(c);
  if (!s.pixels) return;
  uint32_t ink = pixelOf(pen->description.lopnColor);
  uint32_t gap = pixelOf(c.bkColor);
  const DashPattern* pattern = patternOf(pen->description.lopnStyle);
  int width = std::max<LONG>(1, pen->description.lopnWidth.x);
  int64_t x0 = fromX, y0 = fromY, x1 = toX, y1 = toY;
  if (!clipFarLine(s, x0, y0, x1, y1)) return;
  // One pixel per step along the longer axis; the other coordinate is the
  // nearest one to the ideal line, and where the line passes exactly
  // halfway between two pixels, the smaller coordinate, whichever way the
  // line runs.
  const int64_t dx = x1 - x0, dy = y1 - y0;
  const bool alongX = std::llabs(dx) >= std::llabs(dy);
  const int64_t steps = alongX ? std::llabs(dx) : std::llabs(dy);
  const int64_t major = alongX ? (dx < 0 ? -1 : 1) : (dy < 0 ? -1 : 1);
  const int64_t minorTotal = alongX ? dy : dx;
  for (int64_t i = 0; i < steps; ++i) {
    // ceil(i * minorTotal / steps - 1/2), in integers.
    const int64_t minor = ceilDivide(2 * i * minorTotal - steps, 2 * steps);
    const int64_t x = alongX ? x0 + i * major : x0 + minor;
    const int64_t y = alongX ? y0 + minor : y0 + i * major;
    bool on = !pattern || patternIsOn(*pattern, c.dashPosition);
    // Every pattern repeats within 24 pixels.
    if (pattern) c.dashPosition = (c.dashPosition + 1) % 24;
    if (on) stamp(s, static_cast<int>(x), static_cast<int>(y), width, ink);
    else if (c.bkMode == OPAQUE) s.put(static_cast<int>(x), static_cast<int>(y), gap);
  }
}

}  // namespace
}  // namespace gdi
}  // namespace headless

using namespace headless::gdi;

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
  DeviceContext* c = findContext(dc);
  if (!c) return FALSE;
  if (previous) *previous = c->position;
  c->position = POINT{x, y};
  c->dashPosition = 0;
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  DeviceContext* c = findContext(dc);
  if (!c) return FALSE;
  headless::gdi::drawLine(*c, c->position.x, c->position.y, x, y);
  c->position = POINT{x, y};
  return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brushHandle) {
  DeviceContext* c = findContext(dc);
  Brush* brush = findBrush(brushHandle);
  if (!c || !rect || !brush) return 0;
  if (brush->description.lbStyle == BS_NULL) return 1;
  Surface s = surfaceOf(*c);
  int left = std::max<LONG>(rect->left, 0), top = std::max<LONG>(rect->top, 0);
  int right = std::min<LONG>(rect->right, s.width), bottom = std::min<LONG>(rect->bottom, s.height);
  uint32_t pixel = pixelOf(brush->description.lbColor);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) s.put(x, y, pixel);
  return 1;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  DeviceContext* c = findContext(dc);
  if (!c) return CLR_INVALID;
  Surface s = surfaceOf(*c);
  if (!s.contains(x, y)) return CLR_INVALID;
  s.put(x, y, pixelOf(color));
  return colorOf(s.at(x, y));
}

COLORREF GetPixel(HDC dc, int x, int y) {
  DeviceContext* c = findContext(dc);
  if (!c) return CLR_INVALID;
  Surface s = surfaceOf(*c);
  if (!s.contains(x, y)) return CLR_INVALID;
  return colorOf(s.at(x, y));
}
