// What the editor base needs of the window content its derived editor builds.
// The widget toolkit's EditorFrame implements it, which keeps the host
// interface free of the toolkit.
#pragma once

#include "host/geometry.h"

class Canvas;
class ViewBase;

class FrameBase {
 public:
  // Redraws every view that is marked dirty.
  virtual void idle() = 0;
  // Draws one view now, or with null the whole frame.
  virtual void redrawView(ViewBase* view) = 0;
  // Hands a wheel turn to the view under the pointer.
  virtual bool onWheel(Canvas* canvas, Point& where, float distance) = 0;

 protected:
  ~FrameBase() = default;
};
