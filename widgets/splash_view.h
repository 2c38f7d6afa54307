// An invisible click area that shows a large picture over a given rectangle
// of the frame, taking over the mouse until the next click hides it.
#pragma once

#include "widgets/control_base.h"

class SplashView : public ControlBase {
 public:
  // Takes a reference to the picture, which may be null. The picture's
  // point imageOffset lands on displayRect's top-left.
  SplashView(const Rect& bounds, ValueListener* listener, int32_t tag, ResourceBitmap* picture,
             const Rect& displayRect, const Point& imageOffset);
  ~SplashView() override;

  // The picture while shown (value 1); nothing while hidden.
  void draw(Canvas* canvas) override;
  // A left click shows the picture as the frame's modal view, covering
  // displayRect, or hides it again.
  void onMouseDown(Canvas* canvas, Point& where) override;

 protected:
  Rect displayRect;
  Rect savedBounds;  // the view's own bounds while the picture is shown
  Point imageOffset;
};
