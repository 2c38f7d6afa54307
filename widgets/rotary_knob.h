// The rotary control: a value shown as a handle on an arc, changed by
// dragging around the centre (circular) or up/right and down/left (linear),
// reset to its default by Control + click, finely adjusted with Shift and
// stepped by the mouse wheel.
#pragma once

#include "host/geometry.h"
#include "widgets/color.h"
#include "widgets/control_base.h"

#include <cstdint>

class ResourceBitmap;

class RotaryKnob : public ControlBase {
 public:
  // Takes a reference to the background and one to the handle image; either
  // may be null.
  RotaryKnob(const Rect& bounds, ValueListener* listener, int32_t tag, ResourceBitmap* background,
             ResourceBitmap* handleImage, const Point& backgroundOffset);
  ~RotaryKnob() override;

  void draw(Canvas* canvas) override;
  // A modal loop that follows the pointer until the left button is released.
  void onMouseDown(Canvas* canvas, Point& where) override;
  bool onWheel(Canvas* canvas, Point& where, float distance) override;

  virtual void paintHandle(Canvas* canvas);
  // Angles in radians, counter-clockwise from the positive x axis with y
  // pointing up; a negative sweep runs clockwise.
  virtual void setArcStart(float angle);
  virtual float getArcStart() const;
  virtual void setArcSweep(float angle);
  virtual float getArcSweep() const;
  // Where the handle of the current value lies, relative to the bounds'
  // top-left corner.
  virtual void pointForValue(Point& out);
  // The value whose angle a point (relative to the bounds' top-left) has.
  virtual float valueForPoint(const Point& p);
  virtual void setHandleInset(int32_t inset);
  virtual void setHandleColor(Color color);
  virtual void setHandleHighlightColor(Color color);
  virtual void setHandleImage(ResourceBitmap* image);
  virtual void setFineDragFactor(float factor);
  virtual float getFineDragFactor() const;

 protected:
  Point backgroundOffset;
  Color handleHighlightColor;
  Color handleColor;
  ResourceBitmap* handleImage;  // one reference held; may be null
  int32_t handleInset;
  float arcStart;
  float arcSweep;
  float halfGap;
  float slope;      // value per radian
  float intercept;  // value at angle 0
  float radius;
  float fineDragFactor;

 private:
  // Half gap, slope and intercept follow the angles and the range.
  void updateArc();
  // The value step per pixel of a linear drag under the given buttons.
  float linearStep(int32_t buttons) const;
};
