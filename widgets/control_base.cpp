#include "widgets/control_base.h"

#include "widgets/canvas.h"

#include "host/gui_editor_base.h"
#include "widgets/editor_frame.h"
#include "widgets/resource_bitmap.h"
#include "widgets/value_listener.h"

#include <cmath>
#include <cstring>

ControlBase::ControlBase(const Rect& rect, ValueListener* valueListener, int32_t controlTag,
                         ResourceBitmap* bitmap)
    : ViewBase(rect),
      listener(valueListener),
      tag(controlTag),
      oldValue(1.0f),
      defaultValue(0.5f),
      value(0.0f),
      minValue(0.0f),
      maxValue(1.0f),
      wheelStep(0.1f),
      background(bitmap) {
  transparent = false;
  mouseEnabled = true;
  if (background) background->retain();
}

ControlBase::~ControlBase() {
  if (background) background->release();
}

// A value that is not a number counts as shown once it has been drawn;
// compared plainly it would differ from itself and redraw at every idle.
bool ControlBase::isDirty() const {
  if (dirty) return true;
  if (std::isnan(value) && std::isnan(oldValue)) return false;
  return value != oldValue;
}

void ControlBase::setDirty(bool state) {
  dirty = state;
  if (!state) {
    oldValue = value;
    return;
  }
  // Any value other than the current one will do; -1.0 unless that is it.
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  oldValue = (bits == 0xBF800000u) ? 0.0f : -1.0f;
}

void ControlBase::idleWhileTracking() {
  if (frame && frame->getEditor()) frame->getEditor()->idleWhileTracking();
}

void ControlBase::setValue(float newValue) { value = newValue; }
float ControlBase::getValue() const { return value; }
void ControlBase::setMin(float newMin) { minValue = newMin; }
float ControlBase::getMin() const { return minValue; }
void ControlBase::setMax(float newMax) { maxValue = newMax; }
float ControlBase::getMax() const { return maxValue; }
void ControlBase::setOldValue(float newOldValue) { oldValue = newOldValue; }
float ControlBase::getOldValue() const { return oldValue; }
void ControlBase::setDefaultValue(float newDefault) { defaultValue = newDefault; }
float ControlBase::getDefaultValue() const { return defaultValue; }
void ControlBase::setTag(int32_t newTag) { tag = newTag; }

void ControlBase::setBackground(ResourceBitmap* bitmap) {
  // Taking the new reference first keeps a bitmap alive that is set again
  // while this control holds its only reference.
  if (bitmap) bitmap->retain();
  if (background) background->release();
  background = bitmap;
}

ResourceBitmap* ControlBase::getBackground() const { return background; }
void ControlBase::setWheelStep(float step) { wheelStep = step; }
float ControlBase::getWheelStep() const { return wheelStep; }

void ControlBase::clampValue() {
  if (value > maxValue) value = maxValue;
  else if (value < minValue) value = minValue;
}

bool ControlBase::turnByWheel(Canvas* canvas, float distance) {
  constexpr float fineFactor = 0.1f;
  Canvas none(nullptr, nullptr, nullptr);
  int32_t buttons = (canvas ? canvas : &none)->getMouseButtons();
  double change = static_cast<double>(distance) * wheelStep;
  if (buttons & ModifierShift) change *= static_cast<double>(fineFactor);
  value = static_cast<float>(value + change);
  clampValue();
  if (isDirty() && listener) listener->valueChanged(canvas, this);
  return true;
}
