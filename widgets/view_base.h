// Everything shown in the editor window is a view: a rectangle that the
// frame draws and hands mouse presses, wheel turns, drops and focus to.
// Views are reference counted: made with one reference, destroyed through
// the last release.
#pragma once

#include "host/geometry.h"

#include <cstdint>

class Canvas;
class EditorFrame;

class ViewBase {
 public:
  explicit ViewBase(const Rect& bounds);
  virtual ~ViewBase();

  virtual void draw(Canvas* canvas);
  // where: window coordinates.
  virtual void onMouseDown(Canvas* canvas, Point& where);
  virtual void redrawIfDirty(Canvas* canvas);
  // Answers whether the view took the dropped items.
  virtual bool onDrop(void** items, int32_t count, int32_t kind, Point& where);
  // Answers whether the view took the wheel turn.
  virtual bool onWheel(Canvas* canvas, Point& where, float distance);
  // The canvas is null when the frame takes the focus away.
  virtual void onFocusLost(Canvas* canvas);
  virtual void onFocusGained(Canvas* canvas);
  virtual bool isDirty() const;
  virtual void setDirty(bool state);
  virtual void setMouseEnabled(bool enabled);
  virtual bool isMouseEnabled() const;
  virtual void setMouseArea(const Rect& area);
  virtual Rect& getMouseArea(Rect& area) const;
  virtual void setTransparent(bool state);
  virtual bool isTransparent() const;
  // Moves where the view is drawn and hit; the mouse area stays.
  virtual void setBounds(const Rect& rect);
  virtual void setFrame(EditorFrame* owner);
  virtual bool onRemoved(EditorFrame* owner);
  virtual bool onAttached(EditorFrame* owner);
  virtual void release();
  virtual void retain();
  virtual int32_t getReferenceCount() const;

  int32_t referenceCount;
  Rect bounds;
  Rect mouseArea;
  EditorFrame* frame;  // not owned; set by the frame when the view is added
  bool dirty;
  bool mouseEnabled;
  bool transparent;

  ViewBase(const ViewBase&) = delete;
  ViewBase& operator=(const ViewBase&) = delete;
};
