// A view that carries one normalised value with its range, default and
// wheel step, a tag naming what the value means, a background bitmap and the
// listener told of the user's changes.
#pragma once

#include "widgets/view_base.h"

#include <cstdint>

class ResourceBitmap;
class ValueListener;

class ControlBase : public ViewBase {
 public:
  // Takes a reference to the background, which may be null.
  ControlBase(const Rect& bounds, ValueListener* listener, int32_t tag, ResourceBitmap* background);
  ~ControlBase() override;

  // Every control draws itself, and ends its drawing with setDirty(false).
  void draw(Canvas* canvas) override = 0;
  // Dirty while the value differs from the one last drawn, or when marked.
  bool isDirty() const override;
  void setDirty(bool state) override;

  // Keeps the window and the host alive inside a control's own mouse loop.
  virtual void idleWhileTracking();
  // No clamping and no notification.
  virtual void setValue(float newValue);
  virtual float getValue() const;
  virtual void setMin(float newMin);
  virtual float getMin() const;
  virtual void setMax(float newMax);
  virtual float getMax() const;
  virtual void setOldValue(float newOldValue);
  virtual float getOldValue() const;
  virtual void setDefaultValue(float newDefault);
  virtual float getDefaultValue() const;
  virtual void setTag(int32_t newTag);
  virtual void setBackground(ResourceBitmap* bitmap);
  virtual ResourceBitmap* getBackground() const;
  virtual void setWheelStep(float step);
  virtual float getWheelStep() const;
  // Brings the value into [min, max]; a value that is not a number stays.
  virtual void clampValue();

  int32_t getTag() const { return tag; }

 protected:
  // The wheel gesture of the value controls: the value moves by the wheel
  // step per unit of distance (a tenth of it with Shift held), is clamped,
  // and the listener hears of it when it changed. Answers true: taken.
  bool turnByWheel(Canvas* canvas, float distance);

  ValueListener* listener;  // not owned
  int32_t tag;
  float oldValue;
  float defaultValue;
  float value;
  float minValue;
  float maxValue;
  float wheelStep;
  ResourceBitmap* background;  // one reference held
};
