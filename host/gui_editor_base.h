// The base of an editor with a window: its size, its frame, OLE on the
// editor's thread, the throttled idle pass that controls run while they
// track the mouse, and what the controls ask of the host through it.
#pragma once

#include "host/editor_base.h"
#include "host/frame_base.h"

#include <cstdint>

class EffectBaseEx;

class GuiEditorBase : public EditorBase {
 public:
  explicit GuiEditorBase(EffectBaseEx* effect);
  ~GuiEditorBase() override;

  int32_t getEditorRect(EditorRect** rect) override;
  int32_t open(void* parentWindow) override;
  void idle() override;
  int32_t setKnobStyle(int32_t style) override;
  bool onWheel(float distance) override;

  virtual void redraw(EditorRect* rect);
  virtual void idleWhileTracking();
  // A control's drag of a parameter, bracketed for the host.
  virtual void beginEdit(int32_t index);
  virtual void endEdit(int32_t index);

  // The host's knob setting, which decides how knobs follow a drag.
  int32_t getKnobStyle() const { return knobStyle; }

  FrameBase* getFrame() const { return frame; }
  uint32_t getLastIdleTicks() const { return lastIdleTicks; }

 protected:
  EditorRect rect;
  FrameBase* frame;
  uint32_t lastIdleTicks;
  bool inIdle;

 private:
  // The effect as the base it is built on, whose requests carry the edit
  // gestures; the same object as EditorBase's effect.
  EffectBaseEx* gestureEffect;

  // OLE is left as it was found: a host thread already set up for COM in
  // the other threading mode refuses OleInitialize, and an unmatched
  // OleUninitialize would undo one of the host's own initialisations.
  bool oleInitialized;
};
