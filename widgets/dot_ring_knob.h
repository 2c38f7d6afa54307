// A knob drawn as a small handle near its centre and a ring of coloured
// dots over the background: one lit dot per step from the minimum up to
// the current value, the colours running from the first dot's to the last.
#pragma once

#include "widgets/rotary_knob.h"

#include <cstdint>

class DotRingKnob : public RotaryKnob {
 public:
  DotRingKnob(const Rect& bounds, ValueListener* listener, int32_t tag, ResourceBitmap* background,
              ResourceBitmap* handleImage, Point backgroundOffset, Color firstDotColor,
              Color lastDotColor, int32_t steps);
  ~DotRingKnob() override;

  // Drawn off screen and copied to the canvas in one piece.
  void draw(Canvas* canvas) override;

 protected:
  int32_t width;
  int32_t height;
  Color firstDotColor;
  Color lastDotColor;
  int32_t dotSteps;
  int32_t redStep;
  int32_t greenStep;
  int32_t blueStep;
};
