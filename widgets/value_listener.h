// What a control tells when the user has changed its value.
#pragma once

class Canvas;
class ControlBase;

class ValueListener {
 public:
  virtual ~ValueListener() = default;
  // The canvas of the event that changed the value, and the control; the
  // listener reads the control's tag and value.
  virtual void valueChanged(Canvas* canvas, ControlBase* control) = 0;
};
