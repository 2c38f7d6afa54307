/*
 * Default editor behaviour that postpones work. Update requests and parameter changes set one
 * flag, which the next idle turns into a single update. A close requested during a gesture waits
 * for the outermost gesture to end.
 */
#include "host/editor_base.h"

#include "host/effect_base.h"

int32_t knobStyle = 0;

EditorBase::EditorBase(EffectBase* owner) : effect(owner), parentWindow(nullptr), updatePending(0) {}

EditorBase::~EditorBase() {}

int32_t EditorBase::getEditorRect(EditorRect** rect) {
  if (rect) *rect = nullptr;
  return 0;
}

int32_t EditorBase::open(void* window) {
  if (effect) effect->takeEditorThread();
  parentWindow = window;
  return 0;
}

void EditorBase::close() {}

void EditorBase::requestClose() {
  if (gestureDepth > 0)
    closeDeferred = true;
  else
    close();
}

void EditorBase::endGesture() {
  // Gestures nest: at depth 2 the first end leaves 1 and closes nothing.
  if (gestureDepth > 0) --gestureDepth;
  if (gestureDepth > 0) return;
  // Cleared first: the closing runs gestures of its own (a field taking its
  // text), whose ends must not close again.
  if (effectCloseDeferred && effect) {
    effectCloseDeferred = false;
    effect->closeAndDestroy();  // destroys this editor too
    // Reading closeDeferred after this point would touch a destroyed object.
    return;
  }
  if (closeDeferred) {
    closeDeferred = false;
    close();
  }
}

void EditorBase::idle() {
  if (updatePending) {
    // Cleared before the call, so a request made during update survives to the next idle.
    updatePending = 0;
    update();
  }
}

void EditorBase::update() {}
void EditorBase::requestUpdate() { updatePending = 1; }
int32_t EditorBase::onKeyDown(KeyEvent&) { return -1; }
int32_t EditorBase::onKeyUp(KeyEvent&) { return -1; }
int32_t EditorBase::setKnobStyle(int32_t) { return 0; }
bool EditorBase::onWheel(float) { return false; }
void EditorBase::parameterChanged(int32_t, float) { requestUpdate(); }
