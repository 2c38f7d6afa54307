// A two-state button: a picture with the off state in its upper half and
// the on state in its lower half, switched between 0 and 1 by a left click.
#pragma once

#include "widgets/control_base.h"

class ToggleButton : public ControlBase {
 public:
  // Takes a reference to the picture, which may be null.
  ToggleButton(const Rect& bounds, ValueListener* listener, int32_t tag, ResourceBitmap* picture);
  ~ToggleButton() override;

  // The upper half for a value of exactly 0, the lower half for any other.
  void draw(Canvas* canvas) override;
  // Switches on the press and tells the listener every time.
  void onMouseDown(Canvas* canvas, Point& where) override;
};
