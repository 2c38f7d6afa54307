/*
 * Maps a value to the vertical place of a handle and a dragged pointer back to a value. draw
 * composes background and handle off screen, copies the result to the canvas and records in
 * handleTop where the handle landed. onMouseDown relies on that record to tell whether the handle
 * was hit, then follows the pointer in its own loop until the left button is up. topPosition,
 * bottomPosition and handleTop share the coordinates of bounds, while the two limits are relative
 * to its top.
 */
#include "widgets/vertical_fader.h"

#include "widgets/canvas.h"
#include "widgets/editor_frame.h"
#include "widgets/offscreen_canvas.h"
#include "widgets/pixel_math.h"
#include "widgets/resource_bitmap.h"
#include "widgets/value_listener.h"

VerticalFader::VerticalFader(const Rect& bounds, ValueListener* listener, int32_t tag,
                             int32_t top, int32_t bottom, ResourceBitmap* image,
                             ResourceBitmap* background, const Point& offset, int32_t style)
    : ControlBase(bounds, listener, tag, background),
      backgroundOffset(offset),
      handleOffset(0, 0),
      handleImage(image),
      handleWidth(image ? image->width : 1),
      handleHeight(image ? image->height : 1),
      topPosition(top),
      bottomPosition(bottom),
      faderStyle(style),
      handleTop(bottom),
      upperLimit(top - bounds.top),
      lowerLimit(bottom + handleHeight - bounds.top),
      width(bounds.width()),
      height(bounds.height()),
      fineDragFactor(10.0f),
      handleTransparent(true),
      freeClick(true) {
  // One reference is held for as long as the image is in use, and the destructor gives it back.
  if (handleImage) handleImage->retain();
}

VerticalFader::~VerticalFader() {
  if (handleImage) handleImage->release();
}

void VerticalFader::setHandleTransparent(bool state) { handleTransparent = state; }
void VerticalFader::setFreeClick(bool state) { freeClick = state; }
bool VerticalFader::getFreeClick() const { return freeClick; }
void VerticalFader::setHandleOffset(const Point& offset) { handleOffset = offset; }

void VerticalFader::setHandleImage(ResourceBitmap* image) {
  if (handleImage) handleImage->release();
  handleImage = image;
  if (handleImage) handleImage->retain();
}

ResourceBitmap* VerticalFader::getHandleImage() const { return handleImage; }
void VerticalFader::setFineDragFactor(float factor) { fineDragFactor = factor; }
float VerticalFader::getFineDragFactor() const { return fineDragFactor; }

void VerticalFader::draw(Canvas* canvas) {
  // Here v runs downward, 0 at the top of the travel and 1 at the bottom, so by default the value
  // is inverted to put high values on top.
  double v = (faderStyle & FaderDrawsValueDown) ? static_cast<double>(value)
                                                : 1.0 - static_cast<double>(value);
  OffscreenCanvas off(frame, width, height, ColorBlack);
  if (background) {
    Rect whole(0, 0, width, height);
    if (isTransparent()) background->drawTransparent(&off, whole, backgroundOffset);
    else background->draw(&off, whole, backgroundOffset);
  }
  // With positions 25 and 125, bounds.top 20, a handle 10 high and handleOffset.y 5, a value of
  // 0.25 gives v 0.75 and a top of 80. The limits are 5 and 115, so the top may lie between 5 and
  // 105.
  int32_t top = truncateToPixel(static_cast<double>(bottomPosition - topPosition) * v) +
                handleOffset.y;
  // A value below the range (a host may set one) rests the handle on the
  // bottom of its travel instead of drawing it past the lower limit.
  if (top > lowerLimit - handleHeight) top = lowerLimit - handleHeight;
  if (top < upperLimit) top = upperLimit;
  int32_t bottom = top + handleHeight;
  if (bottom > lowerLimit) bottom = lowerLimit;
  if (handleImage) {
    Rect handle(handleOffset.x, top, handleOffset.x + handleWidth, bottom);
    Point origin(0, 0);
    if (handleTransparent) handleImage->drawTransparent(&off, handle, origin);
    else handleImage->draw(&off, handle, origin);
  }
  off.copyTo(canvas, bounds, Point(0, 0));
  // Converted back to the coordinates of bounds for the next hit test: 20 + 80 gives 100.
  handleTop = bounds.top + top;
  setDirty(false);
}

void VerticalFader::onMouseDown(Canvas* canvas, Point& where) {
  if (!canvas || !isMouseEnabled()) return;
  int32_t buttons = canvas->getMouseButtons();
  // An exact match: with Shift or another button also down, the press goes on as an ordinary drag.
  if (buttons == (MouseLeft | ModifierControl)) {
    value = defaultValue;
    if (isDirty() && listener) listener->valueChanged(canvas, this);
    return;
  }
  if (!(buttons & MouseLeft)) return;

  int32_t grab;
  if (freeClick) {
    // Puts the middle of the handle under the pointer: position 25 and height 10 give 29, so a
    // press at y 79 over a range of 100 yields 0.5.
    grab = topPosition + handleHeight / 2 - 1;
  } else {
    bool onHandle = bounds.left <= where.x && where.x <= bounds.left + handleWidth &&
                    handleTop <= where.y && where.y <= handleTop + handleHeight;
    if (!onHandle) return;
    // Keeps the point where the handle was gripped. With handleTop 100 and a press at 104, grab is
    // 29 and the result 0.75, the place the handle already had, so it does not jump.
    grab = topPosition + (where.y - handleTop);
  }
  // Divides the pointer distance below, so the two positions must differ.
  double range = static_cast<double>(bottomPosition) - topPosition;
  float reference = value;
  int32_t rememberedButtons = buttons;

  // beginEdit and endEdit enclose the whole drag, so the changes made in the loop belong to one
  // edit.
  if (frame) frame->beginEdit(tag);
  Point pointer = where;
  int32_t state = canvas->getMouseButtons();
  while (state & MouseLeft) {
    bool fine = (state & ModifierShift) != 0;
    if (!fine) {
      reference = value;
    } else if (state != rememberedButtons) {
      // Fine adjustment starts from where the handle is now: no jump.
      reference = value;
      rememberedButtons = state;
    }
    double raw = (static_cast<double>(pointer.y) - grab) / range;
    // The drag direction has its own style bit, apart from the one draw reads. The inverted form
    // here matches drawing without FaderDrawsValueDown.
    double v = (faderStyle & FaderDragsValueUp) ? 1.0 - raw : raw;
    // With a reference of 0.5, a pointer at 0.7 and a factor of 10, the value becomes 0.52.
    if (fine) v = reference + (v - reference) / static_cast<double>(fineDragFactor);
    value = static_cast<float>(v);
    // A pointer beyond the travel gives a value outside the range, which is clamped before the
    // listener sees it.
    clampValue();
    if (isDirty() && listener) listener->valueChanged(canvas, this);
    canvas->getMouseLocation(pointer);
    idleWhileTracking();
    // The buttons are read after the pointer, so once the release is seen the loop ends without
    // applying that last position.
    state = canvas->getMouseButtons();
  }
  if (frame) frame->endEdit(tag);
}

bool VerticalFader::onWheel(Canvas* canvas, Point&, float distance) {
  // False tells the caller that a disabled fader did not use the wheel movement.
  if (!isMouseEnabled()) return false;
  return turnByWheel(canvas, distance);
}
