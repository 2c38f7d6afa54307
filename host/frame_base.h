// What the editor base needs of the window content its derived editor builds.
// The widget toolkit's EditorFrame implements it, which keeps the host
// interface free of the toolkit.
#pragma once

class FrameBase {
 public:
  // Redraws every view that is marked dirty.
  virtual void idle() = 0;
  // Draws the whole frame now.
  virtual void redrawAll() = 0;
  // Hands a wheel turn to the view under the pointer.
  virtual bool turnWheel(float distance) = 0;

 protected:
  ~FrameBase() = default;
};
