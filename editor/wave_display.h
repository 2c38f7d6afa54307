// The display of the current shape in the editor's black window: a curve
// over a centre line, scaled by Depth; dragging up and down sets Depth.
#pragma once

#include "widgets/color.h"
#include "widgets/control_base.h"

#include <cstdint>

class WaveDisplay : public ControlBase {
 public:
  // Style bits: draw curve A, draw curve B, draw the centre line and pin
  // both curve ends to it.
  enum : int32_t { DrawCurveA = 1, DrawCurveB = 2, DrawCentreLine = 4 };

  WaveDisplay(Rect& bounds, ValueListener* listener, int32_t tag, ResourceBitmap* background,
              int32_t style);
  ~WaveDisplay() override;

  void draw(Canvas* canvas) override;
  void onMouseDown(Canvas* canvas, Point& where) override;

  virtual void setCurveColor(int32_t which, Color color);
  virtual void setCurve(int32_t which, const float* values, int32_t count);
  virtual void setCurveScale(float newScale);
  virtual void setEditTags(int32_t xTag, int32_t yTag);

  float getXValue() const { return xValue; }
  float getYValue() const { return yValue; }
  float getCurveScale() const { return scale; }
  int32_t getPointCount() const { return pointCount; }
  int32_t getCentreY() const { return centreY; }

 private:
  void drawCurve(Canvas* canvas, const float* curve);
  int32_t curveY(float offset) const;

  Color curveColor;
  Color lineColor;
  Point backgroundOffset;
  int32_t originX;
  int32_t centreY;
  int32_t pointCount;
  float* curveA;
  float* curveB;
  float scale;
  int32_t style;
  int32_t width;
  int32_t height;
  float xValue;
  float yValue;
  int32_t xEditTag;
  int32_t yEditTag;
};
