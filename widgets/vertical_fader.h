// The slider: a handle picture moving up and down over a track picture,
// drawn off screen. It follows the pointer while the left button is held,
// slows down with Shift, resets to its default with Control + click and
// steps with the mouse wheel.
#pragma once

#include "host/geometry.h"
#include "widgets/control_base.h"

#include <cstdint>

class ResourceBitmap;

// Style bits.
enum FaderStyle : int32_t {
  FaderDrawsValueDown = 0x20,  // drawing: larger values lower down
  FaderDragsValueUp = 0x40,    // dragging: larger values higher up
};

class VerticalFader : public ControlBase {
 public:
  // topPosition, bottomPosition: the handle's top edge (frame y) at the two
  // ends of its travel. Takes a reference to the handle image and one to the
  // background (the track); either may be null.
  VerticalFader(const Rect& bounds, ValueListener* listener, int32_t tag, int32_t topPosition,
                int32_t bottomPosition, ResourceBitmap* handleImage, ResourceBitmap* background,
                const Point& backgroundOffset, int32_t style);
  ~VerticalFader() override;

  void draw(Canvas* canvas) override;
  // A modal loop that follows the pointer until the left button is released.
  void onMouseDown(Canvas* canvas, Point& where) override;
  bool onWheel(Canvas* canvas, Point& where, float distance) override;

  virtual void setHandleTransparent(bool state);
  // With free click the handle jumps to the pointer; without, a press must
  // hit the handle, which then keeps its offset to the pointer.
  virtual void setFreeClick(bool state);
  virtual bool getFreeClick() const;
  virtual void setHandleOffset(const Point& offset);
  // The handle size stays the one taken at construction.
  virtual void setHandleImage(ResourceBitmap* image);
  virtual ResourceBitmap* getHandleImage() const;
  virtual void setFineDragFactor(float factor);
  virtual float getFineDragFactor() const;

 protected:
  Point backgroundOffset;
  Point handleOffset;
  ResourceBitmap* handleImage;  // one reference held; may be null
  int32_t handleWidth;
  int32_t handleHeight;
  int32_t topPosition;
  int32_t bottomPosition;
  int32_t faderStyle;
  int32_t handleTop;  // frame y of the handle's top edge as last drawn
  int32_t upperLimit;
  int32_t lowerLimit;
  int32_t width;
  int32_t height;
  float fineDragFactor;
  bool handleTransparent;
  bool freeClick;
};
