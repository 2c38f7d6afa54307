/*
 * Flips a value between 0 and 1 on an accepted left click, repaints at once from the matching half
 * of one picture, then tells the listener.
 */
#include "widgets/toggle_button.h"

#include "widgets/canvas.h"
#include "widgets/resource_bitmap.h"
#include "widgets/value_listener.h"

#include <cmath>

ToggleButton::ToggleButton(const Rect& rect, ValueListener* valueListener, int32_t controlTag,
                           ResourceBitmap* picture)
    : ControlBase(rect, valueListener, controlTag, picture) {}

ToggleButton::~ToggleButton() {}

void ToggleButton::draw(Canvas* canvas) {
  // A picture 40 pixels high gives a source offset of 20 for the on state; without a picture
  // nothing is drawn and the offset stays 0.
  int32_t y = (value == 0.0f || !background) ? 0 : background->height / 2;
  if (background) {
    if (transparent)
      background->drawTransparent(canvas, bounds, Point(0, y));
    else
      background->draw(canvas, bounds, Point(0, y));
  }
  setDirty(false);
}

void ToggleButton::onMouseDown(Canvas* canvas, Point&) {
  if (!canvas || !isMouseEnabled() || !(canvas->getMouseButtons() & MouseLeft)) return;
  // Truncated toward zero, so 0.5 counts as off; a value that is not a
  // number counts as on.
  value = std::trunc(value) == 0.0f ? 1.0f : 0.0f;
  // Painting comes first, so the listener runs with the new state already drawn.
  draw(canvas);
  if (listener) listener->valueChanged(canvas, this);
}
