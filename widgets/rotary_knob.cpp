/*
 * Draws a knob whose value sits on an arc, and turns it with the mouse. Angles are in radians,
 * counted counterclockwise from the right, with a negative sweep running clockwise. updateArc
 * derives a line, value = slope * angle + intercept, that pointForValue reads backwards to place
 * the handle; valueForPoint goes from pointer to value by the angle travelled from the arc's
 * start. A drag stays inside onMouseDown until the left button is released, changing the value and
 * telling the listener between beginEdit and endEdit.
 */
#include "widgets/rotary_knob.h"

#include "host/gui_editor_base.h"
#include "widgets/canvas.h"
#include "widgets/editor_frame.h"
#include "widgets/pixel_math.h"
#include "widgets/resource_bitmap.h"
#include "widgets/value_listener.h"

#include <cmath>

namespace {
constexpr float twoPi = 6.2831855f;
constexpr float lowerLeft = 3.9269908f;     // 5 pi / 4
constexpr float threeQuarters = -4.712389f;  // -3 pi / 2, clockwise

// A 20 pixel wide image gives 12.5, cut to 12, which keeps its edge inside the knob's radius.
// image must not be null.
int32_t handleInsetFor(const ResourceBitmap* image) {
  return truncateToPixel(0.5 * static_cast<double>(image->width) + 2.5);
}
}  // namespace

RotaryKnob::RotaryKnob(const Rect& bounds, ValueListener* listener, int32_t tag,
                       ResourceBitmap* background, ResourceBitmap* image, const Point& offset)
    : ControlBase(bounds, listener, tag, background),
      backgroundOffset(offset),
      handleHighlightColor(ColorWhite),
      handleColor(ColorGrey),
      handleImage(image),
      handleInset(image ? handleInsetFor(image) : 3),
      arcStart(0.0f),
      arcSweep(0.0f),
      halfGap(0.0f),
      slope(0.0f),
      intercept(0.0f),
      radius(static_cast<float>(0.5 * static_cast<double>(bounds.width()))),
      fineDragFactor(1.5f) {
  if (handleImage) handleImage->retain();
  // Each setter runs updateArc, and its results are usable only after the second, once start and
  // sweep are both set.
  setArcStart(lowerLeft);
  setArcSweep(threeQuarters);
}

RotaryKnob::~RotaryKnob() {
  if (handleImage) handleImage->release();
}

void RotaryKnob::updateArc() {
  double sweep = static_cast<double>(arcSweep);
  // For the default arc and a range of 0 to 1, halfGap is 0.785, slope -0.212 and intercept 0.833.
  // The sweep is a divisor, so it must not be 0.
  halfGap = static_cast<float>((static_cast<double>(twoPi) - std::fabs(sweep)) / 2.0);
  slope = static_cast<float>((static_cast<double>(maxValue) - minValue) / sweep);
  intercept = static_cast<float>(static_cast<double>(minValue) -
                                 static_cast<double>(slope) * arcStart);
  setDirty(true);
}

void RotaryKnob::setArcStart(float angle) {
  arcStart = angle;
  updateArc();
}

float RotaryKnob::getArcStart() const { return arcStart; }

void RotaryKnob::setArcSweep(float angle) {
  arcSweep = angle;
  updateArc();
}

float RotaryKnob::getArcSweep() const { return arcSweep; }

// The result is relative to the top left corner of bounds. With the default arc and a range of 0
// to 1, value 0.5 gives the angle 1.571, straight up; at radius 20 and inset 3 that is (20, 3). An
// empty range makes the angle not a number, which becomes pixel 0.
void RotaryKnob::pointForValue(Point& out) {
  double alpha = (static_cast<double>(value) - intercept) / static_cast<double>(slope);
  double r = radius;
  double reach = r - handleInset;
  out.x = truncateToPixel(r + std::cos(alpha) * reach + 0.5);
  out.y = truncateToPixel(r - std::sin(alpha) * reach + 0.5);
}

float RotaryKnob::valueForPoint(const Point& p) {
  double r = radius;
  double turn = twoPi;
  double phi = std::atan2(r - p.y, p.x - r);
  if (phi < 0.0) phi += turn;
  double start = arcStart;
  double u = arcSweep < 0.0f ? start - phi : phi - start;
  // u is the way travelled from the start along the sweep, wrapped to one turn. Straight up with
  // the default arc it is 3.927 - 1.571 = 2.356, half of 4.712, so the middle of the range.
  u = std::fmod(u, turn);
  if (u < 0.0) u += turn;
  double sweep = std::fabs(static_cast<double>(arcSweep));
  if (u <= sweep)
    return static_cast<float>(minValue + (static_cast<double>(maxValue) - minValue) * u / sweep);
  // In the dead gap: the half just past the end of the arc holds the
  // maximum, the half just before its start the minimum.
  return u - sweep <= static_cast<double>(halfGap) ? maxValue : minValue;
}

void RotaryKnob::setHandleInset(int32_t inset) { handleInset = inset; }

void RotaryKnob::setHandleColor(Color color) {
  handleColor = color;
  setDirty(true);
}

void RotaryKnob::setHandleHighlightColor(Color color) {
  handleHighlightColor = color;
  setDirty(true);
}

// A new image also sets the inset, replacing one given to setHandleInset; null brings back the
// drawn lines and leaves the inset alone.
void RotaryKnob::setHandleImage(ResourceBitmap* image) {
  if (handleImage) handleImage->release();
  handleImage = image;
  if (handleImage) {
    handleImage->retain();
    handleInset = handleInsetFor(handleImage);
  }
}

void RotaryKnob::setFineDragFactor(float factor) { fineDragFactor = factor; }

float RotaryKnob::getFineDragFactor() const { return fineDragFactor; }

void RotaryKnob::draw(Canvas* canvas) {
  if (background) {
    if (isTransparent()) background->drawTransparent(canvas, bounds, backgroundOffset);
    else background->draw(canvas, bounds, backgroundOffset);
  }
  paintHandle(canvas);
  setDirty(false);
}

void RotaryKnob::paintHandle(Canvas* canvas) {
  Point p;
  pointForValue(p);
  int32_t left = bounds.left, top = bounds.top;
  if (handleImage) {
    int32_t iw = handleImage->width, ih = handleImage->height;
    Rect r(left + p.x - iw / 2, top + p.y - ih / 2, 0, 0);
    r.right = r.left + iw;
    r.bottom = r.top + ih;
    Point origin(0, 0);
    handleImage->drawTransparent(canvas, r, origin);
    return;
  }
  int32_t cx = left + bounds.width() / 2, cy = top + bounds.height() / 2;
  canvas->setFrameColor(handleColor);
  canvas->moveTo(Point(left + p.x - 1, top + p.y));
  canvas->lineTo(Point(cx - 1, cy));
  canvas->setFrameColor(handleHighlightColor);
  canvas->moveTo(Point(left + p.x, top + p.y - 1));
  canvas->lineTo(Point(cx, cy - 1));
}

// The full range takes 200 pixels of travel, or 300 with Shift at a factor of 1.5.
float RotaryKnob::linearStep(int32_t buttons) const {
  double range = static_cast<double>(maxValue) - minValue;
  if (buttons & ModifierShift) return static_cast<float>(range / (200.0 * fineDragFactor));
  return static_cast<float>(range / 200.0);
}

void RotaryKnob::onMouseDown(Canvas* canvas, Point& where) {
  if (!canvas || !isMouseEnabled()) return;
  int32_t buttons = canvas->getMouseButtons();
  if (!(buttons & MouseLeft)) return;
  // An exact match: with a further button or modifier down, the press starts a drag instead.
  if (buttons == (MouseLeft | ModifierControl)) {
    value = defaultValue;
    if (isDirty() && listener) listener->valueChanged(canvas, this);
    return;
  }

  // The host's knob setting reaches the knob through its editor; a knob in
  // a frame without one follows the circular default.
  GuiEditorBase* editor = frame ? frame->getEditor() : nullptr;
  const int32_t style = editor ? editor->getKnobStyle() : 0;
  bool linear = (style == 2) != ((buttons & ModifierAlt) != 0);
  double range = static_cast<double>(maxValue) - minValue;
  Point origin = where;
  float startValue = value;
  float step = 0.0f;
  int32_t rememberedButtons = buttons;
  float lastAngleValue = 0.0f;
  if (linear) step = linearStep(buttons);
  else lastAngleValue = valueForPoint(Point(where.x - bounds.left, where.y - bounds.top));

  if (frame) frame->beginEdit(tag);
  Point pointer = where;
  Point previous(-1, -1);
  bool held = true;
  while (held) {
    int32_t state = canvas->getMouseButtons();
    // Read before the position is handled, so the pass after the release still applies the last
    // pointer position.
    held = (state & MouseLeft) != 0;
    if (pointer.x != previous.x || pointer.y != previous.y) {
      previous = pointer;
      if (linear) {
        double d = static_cast<double>(pointer.x - origin.x) - (pointer.y - origin.y);
        if (state != rememberedButtons) {
          // A new step from here on, with the start moved so that the value
          // stays where it is.
          float newStep = linearStep(state);
          // From start 0.2 with step 0.005 and d 60 the value is 0.5; a step of 0.00333 moves the
          // start to 0.3, and 0.3 + 60 * 0.00333 is 0.5 again.
          startValue = static_cast<float>(startValue + (static_cast<double>(step) - newStep) * d);
          step = newStep;
          rememberedButtons = state;
        }
        value = static_cast<float>(startValue + d * step);
        clampValue();
      } else {
        float v = valueForPoint(Point(pointer.x - bounds.left, pointer.y - bounds.top));
        // A jump of more than half the range means the pointer crossed the gap. lastAngleValue
        // then stays put, so with a range of 0 to 1, going from 0.95 to 0.02 holds the maximum
        // until the angle's value is back to at least 0.45.
        if (static_cast<double>(lastAngleValue) - v > range / 2.0) {
          value = maxValue;
        } else if (static_cast<double>(v) - lastAngleValue > range / 2.0) {
          value = minValue;
        } else {
          value = v;
          lastAngleValue = v;
        }
      }
      if (isDirty() && listener) listener->valueChanged(canvas, this);
    }
    canvas->getMouseLocation(pointer);
    idleWhileTracking();
  }
  if (frame) frame->endEdit(tag);
}

bool RotaryKnob::onWheel(Canvas* canvas, Point&, float distance) {
  if (!isMouseEnabled()) return false;
  return turnByWheel(canvas, distance);
}
