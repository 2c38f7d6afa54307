#include "widgets/splash_view.h"

#include "widgets/canvas.h"
#include "widgets/editor_frame.h"
#include "widgets/resource_bitmap.h"
#include "widgets/value_listener.h"

SplashView::SplashView(const Rect& rect, ValueListener* valueListener, int32_t controlTag,
                       ResourceBitmap* picture, const Rect& display, const Point& offset)
    : ControlBase(rect, valueListener, controlTag, picture),
      displayRect(display),
      savedBounds(0, 0, 0, 0),
      imageOffset(offset) {}

SplashView::~SplashView() {}

void SplashView::draw(Canvas* canvas) {
  if (value != 0.0f && background) {
    if (transparent)
      background->drawTransparent(canvas, displayRect, imageOffset);
    else
      background->draw(canvas, displayRect, imageOffset);
  }
  setDirty(false);
}

void SplashView::onMouseDown(Canvas* canvas, Point&) {
  if (!canvas || !isMouseEnabled() || !(canvas->getMouseButtons() & MouseLeft)) return;
  if (value == 0.0f) {
    value = 1.0f;
    // Kept even when the frame refuses, so hiding again restores the
    // bounds the view has now.
    savedBounds = bounds;
    if (frame && frame->setModalView(this)) {
      bounds = displayRect;  // the whole rectangle now takes the clicks
      draw(canvas);
      if (listener) listener->valueChanged(canvas, this);
    }
    setDirty(true);
    return;
  }
  value = 0.0f;
  bounds = savedBounds;
  if (frame) {
    // Only this view's own modal state is given up, never another's.
    if (frame->getModalView() == this) frame->setModalView(nullptr);
    frame->draw(canvas);  // paints over the picture
  }
  if (listener) listener->valueChanged(canvas, this);
  setDirty(true);
}
