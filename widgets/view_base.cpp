/*
 * Gives views their default behaviour: input handlers do nothing or decline, and attach and
 * removal hooks answer true. A view starts dirty, so its first redrawIfDirty draws. Lifetime runs
 * through retain and release, which needs views created with new.
 */
#include "widgets/view_base.h"

ViewBase::ViewBase(const Rect& rect)
    : referenceCount(1),
      bounds(rect),
      mouseArea(rect),
      frame(nullptr),
      dirty(true),
      mouseEnabled(true),
      transparent(false) {}

ViewBase::~ViewBase() = default;

void ViewBase::draw(Canvas*) {}

void ViewBase::onMouseDown(Canvas*, Point&) {}

// The flag is cleared after draw, so a setDirty(true) made while drawing is lost.
void ViewBase::redrawIfDirty(Canvas* canvas) {
  if (!isDirty()) return;
  draw(canvas);
  setDirty(false);
}

bool ViewBase::onDrop(void**, int32_t, int32_t, Point&) { return false; }

bool ViewBase::onWheel(Canvas*, Point&, float) { return false; }

void ViewBase::onFocusLost(Canvas*) {}

void ViewBase::onFocusGained(Canvas*) {}

bool ViewBase::isDirty() const { return dirty; }

void ViewBase::setDirty(bool state) { dirty = state; }

void ViewBase::setMouseEnabled(bool enabled) { mouseEnabled = enabled; }

bool ViewBase::isMouseEnabled() const { return mouseEnabled; }

void ViewBase::setMouseArea(const Rect& area) { mouseArea = area; }

Rect& ViewBase::getMouseArea(Rect& area) const {
  area = mouseArea;
  return area;
}

void ViewBase::setTransparent(bool state) { transparent = state; }

bool ViewBase::isTransparent() const { return transparent; }

void ViewBase::setBounds(const Rect& rect) {
  bounds = rect;
  setDirty(true);
}

void ViewBase::setFrame(EditorFrame* owner) { frame = owner; }

bool ViewBase::onRemoved(EditorFrame*) { return true; }

bool ViewBase::onAttached(EditorFrame*) { return true; }

// One retain takes the count from 1 to 2, so two releases destroy the view. At zero the guard
// stops a release made during destruction from deleting twice.
void ViewBase::release() {
  if (referenceCount <= 0) return;
  if (--referenceCount == 0) delete this;
}

void ViewBase::retain() { ++referenceCount; }

int32_t ViewBase::getReferenceCount() const { return referenceCount; }
