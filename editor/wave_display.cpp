/*
 * Maps the mouse position to two values in 0..1 and paints two curves around a horizontal centre
 * line. Callers hand in curve samples, which are stored as pixel offsets from the centre; the
 * scale is applied only while drawing, so changing it leaves the stored points alone. Setters that
 * affect the picture mark the control dirty. Painting goes to an offscreen canvas that is copied
 * out at the end, and a mouse press runs its own loop until the left button is released.
 */
#include "editor/wave_display.h"

#include "widgets/canvas.h"
#include "widgets/editor_frame.h"
#include "widgets/offscreen_canvas.h"
#include "widgets/resource_bitmap.h"
#include "widgets/value_listener.h"

#include <cmath>
#include <new>

namespace {
// A normalised position inside the control, limited to 0..1.
float limitedShare(int32_t offset, int32_t extent) {
  if (extent <= 0) return 0.0f;
  double share = static_cast<double>(offset) / static_cast<double>(extent);
  if (share < 0.0) return 0.0f;
  if (share > 1.0) return 1.0f;
  return static_cast<float>(share);
}

// 1 at the top edge, 0 at the bottom, limited to 0..1.
float heightShare(int32_t offset, int32_t extent) {
  // An empty extent answers 0 before the division. With an extent of 100, an offset of 25 gives
  // 0.75.
  if (extent <= 0) return 0.0f;
  double share = 1.0 - static_cast<double>(offset) / static_cast<double>(extent);
  if (share < 0.0) return 0.0f;
  if (share > 1.0) return 1.0f;
  return static_cast<float>(share);
}

float* newCurve(int32_t count, float value) {
  if (count <= 0) return nullptr;
  // A failed allocation gives null, not an exception, so callers must test the result.
  float* curve = new (std::nothrow) float[static_cast<size_t>(count)];
  if (curve)
    for (int32_t i = 0; i < count; ++i) curve[i] = value;
  return curve;
}
}  // namespace

WaveDisplay::WaveDisplay(Rect& area, ValueListener* valueListener, int32_t controlTag,
                         ResourceBitmap* backgroundBitmap, int32_t drawStyle)
    : ControlBase(area, valueListener, controlTag, backgroundBitmap),
      curveColor(ColorWhite),
      lineColor(Color{180, 0, 0, 0}),
      backgroundOffset(area.left, area.top),
      originX(0),
      centreY(area.height() / 2),
      pointCount(area.width()),
      curveA(nullptr),
      curveB(nullptr),
      scale(1.0f),
      style(drawStyle),
      width(area.width()),
      height(area.height()),
      xValue(0.0f),
      yValue(0.0f),
      xEditTag(-1),
      yEditTag(-1) {
  curveA = newCurve(pointCount, static_cast<float>(height / 2));
  curveB = newCurve(pointCount, static_cast<float>(height / 2));
  // If either curve is missing, a count of 0 makes draw skip the lines and setCurve return early.
  if (!curveA || !curveB) pointCount = 0;
}

WaveDisplay::~WaveDisplay() {
  delete[] curveA;
  delete[] curveB;
}

void WaveDisplay::setCurveColor(int32_t which, Color color) {
  // Any index but 0 sets the colour shared by the centre line and curve B.
  if (which == 0)
    curveColor = color;
  else
    lineColor = color;
  setDirty(true);
}

void WaveDisplay::setCurve(int32_t which, const float* values, int32_t count) {
  float* curve = which == 0 ? curveA : curveB;
  if (!curve || pointCount <= 0) return;
  const double half = static_cast<double>(height / 2 - 1);
  const int32_t taken = values ? (count < pointCount ? count : pointCount) : 0;
  // Negated because y grows downwards: at height 100, half is 49, so a sample of 1 is stored as
  // -49. Points beyond the given count keep their earlier values, and null values change only the
  // last point.
  for (int32_t i = 0; i < taken; ++i) curve[i] = static_cast<float>(-(half * values[i]));
  curve[pointCount - 1] = 0.0f;
  setDirty(true);
}

void WaveDisplay::setCurveScale(float newScale) {
  // Compared bit for bit, so a scale that is not a number is stored once.
  if (newScale == scale || (std::isnan(newScale) && std::isnan(scale))) return;
  scale = newScale;
  setDirty(true);
}

void WaveDisplay::setEditTags(int32_t xTag, int32_t yTag) {
  // A negative tag means no edit is begun or ended for that axis.
  xEditTag = xTag;
  yEditTag = yTag;
}

int32_t WaveDisplay::curveY(float offset) const {
  // The scale follows Depth, which a host may set to anything; positions
  // far outside the control are drawn at a distance that still clips away.
  double y = static_cast<double>(offset) * static_cast<double>(scale) + 0.5;
  // NaN and out-of-range values must be dealt with before the cast, which is undefined for them.
  // With centreY 50, offset -49 and scale 0.5, y is -24 and the result is 26.
  if (std::isnan(y)) y = 0.0;
  if (y > 100000.0) y = 100000.0;
  if (y < -100000.0) y = -100000.0;
  return centreY + static_cast<int32_t>(y);
}

void WaveDisplay::drawCurve(Canvas* canvas, const float* curve) {
  const bool pinned = (style & DrawCentreLine) != 0;
  // Reading the first entry relies on draw calling this only when pointCount is above 0.
  Point p(originX, pinned ? centreY : curveY(curve[0]));
  canvas->moveTo(p);
  for (int32_t i = 0; i <= pointCount - 2; ++i) {
    Point q(originX + i, curveY(curve[i]));
    canvas->lineTo(q);
  }
  if (pinned) {
    Point end(pointCount - 1, centreY);
    canvas->lineTo(end);
  }
}

void WaveDisplay::draw(Canvas* canvas) {
  if (!frame || !canvas || width <= 0 || height <= 0) return;
  OffscreenCanvas offscreen(frame, width, height, ColorBlack);
  if (background) {
    Rect whole(0, 0, width, height);
    background->draw(&offscreen, whole, backgroundOffset);
  }
  if (pointCount > 0) {
    if (style & DrawCentreLine) {
      offscreen.setFrameColor(lineColor);
      Point from(originX, centreY), to(pointCount - 1, centreY);
      offscreen.moveTo(from);
      offscreen.lineTo(to);
    }
    if (style & DrawCurveB) {
      offscreen.setFrameColor(lineColor);
      drawCurve(&offscreen, curveB);
    }
    // Drawn last, so curve A lies over curve B and the centre line where they cross.
    if (style & DrawCurveA) {
      offscreen.setFrameColor(curveColor);
      drawCurve(&offscreen, curveA);
    }
  }
  offscreen.copyTo(canvas, bounds, Point(0, 0));
}

void WaveDisplay::onMouseDown(Canvas* canvas, Point& where) {
  if (!canvas || !isMouseEnabled()) return;
  int32_t buttons = canvas->getMouseButtons();
  if (!(buttons & MouseLeft)) return;
  if (frame) {
    // Edits begin before the first value change and end after the loop, so the whole drag falls
    // between one begin and one end per tag.
    if (xEditTag >= 0) frame->beginEdit(xEditTag);
    if (yEditTag >= 0) frame->beginEdit(yEditTag);
  }
  float oldX = xValue, oldY = yValue;
  for (;;) {
    canvas->getMouseLocation(where);
    // Holding Alt freezes x and holding Control freezes y, so a drag can move one axis alone. The
    // modifiers come from the previous reading of the buttons.
    if (!(buttons & ModifierAlt)) xValue = limitedShare(where.x - bounds.left, width);
    if (!(buttons & ModifierControl)) yValue = heightShare(where.y - bounds.top, height);
    if ((xValue != oldX || yValue != oldY) && listener) listener->valueChanged(canvas, this);
    idleWhileTracking();
    buttons = canvas->getMouseButtons();
    oldX = xValue;
    oldY = yValue;
    // Tested at the end, so even a brief click sets the values once.
    if (!(buttons & MouseLeft)) break;
  }
  if (frame) {
    if (xEditTag >= 0) frame->endEdit(xEditTag);
    if (yEditTag >= 0) frame->endEdit(yEditTag);
  }
}
