#include "host/gui_editor_base.h"

#include "host/effect_base_ex.h"
#include "platform/win32.h"

GuiEditorBase::GuiEditorBase(EffectBaseEx* owner)
    : EditorBase(owner),
      rect{0, 0, 0, 0},
      frame(nullptr),
      lastIdleTicks(0),
      inIdle(false),
      gestureEffect(owner),
      oleInitialized(false) {
  if (effect) effect->attachEditor(this);
  parentWindow = nullptr;
  lastIdleTicks = GetTickCount();
  oleInitialized = SUCCEEDED(OleInitialize(nullptr));
}

GuiEditorBase::~GuiEditorBase() {
  if (oleInitialized) OleUninitialize();
}

int32_t GuiEditorBase::getEditorRect(EditorRect** out) {
  if (!out) return 0;
  *out = &rect;
  return 1;
}

int32_t GuiEditorBase::open(void* window) {
  if (effect) effect->takeEditorThread();
  requestUpdate();
  parentWindow = window;
  return 0;
}

void GuiEditorBase::idle() {
  if (inIdle) return;
  if (updatePending) {
    updatePending = 0;
    update();
  }
  if (frame) frame->idle();
#ifndef _WIN32
  // No message loop of the host's feeds the editor's windows here: looking
  // at the queue lets the platform deliver what the user did meanwhile.
  // Last, as the delivery may close the editor.
  MSG message;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
#endif
}

int32_t GuiEditorBase::setKnobStyle(int32_t style) {
  knobStyle = style;
  return 1;
}

bool GuiEditorBase::onWheel(float distance) {
  if (!frame) return false;
  beginGesture();
  const bool taken = frame->turnWheel(distance);
  endGesture();  // this editor may be gone from here on
  return taken;
}

void GuiEditorBase::redraw(EditorRect*) {
  if (frame) frame->redrawAll();
}

void GuiEditorBase::beginEdit(int32_t index) {
  if (gestureEffect) gestureEffect->beginEdit(index);
}

void GuiEditorBase::endEdit(int32_t index) {
  if (gestureEffect) gestureEffect->endEdit(index);
}

void GuiEditorBase::idleWhileTracking() {
  uint32_t t = GetTickCount();
  idle();
  // Unsigned arithmetic throughout, so the tick counter may wrap.
  if (t - lastIdleTicks < 100u) {
    Sleep(4);
    t += 4;
    if (t - lastIdleTicks < 50u) return;
  }
  MSG message;
  if (PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&message);
  lastIdleTicks = t;
  inIdle = true;
  if (effect) effect->hostIdle();
  inIdle = false;
}
