// The base of an editor with a window: its size, its frame, OLE on the
// editor's thread, and the throttled idle pass that controls run while they
// track the mouse.
#pragma once

#include "host/editor_base.h"
#include "host/frame_base.h"

#include <cstdint>

class GuiEditorBase : public EditorBase {
 public:
  explicit GuiEditorBase(EffectBase* effect);
  ~GuiEditorBase() override;

  int32_t getEditorRect(EditorRect** rect) override;
  int32_t open(void* parentWindow) override;
  void idle() override;
  int32_t setKnobStyle(int32_t style) override;
  bool onWheel(float distance) override;

  virtual void parameterChanged(int32_t index, float value);
  virtual void redraw(EditorRect* rect);
  virtual void idleWhileTracking();

  FrameBase* getFrame() const { return frame; }
  uint32_t getLastIdleTicks() const { return lastIdleTicks; }

 protected:
  EditorRect rect;
  FrameBase* frame;
  uint32_t lastIdleTicks;
  bool inIdle;

 private:
  // OLE is left as it was found: a host thread already set up for COM in
  // the other threading mode refuses OleInitialize, and an unmatched
  // OleUninitialize would undo one of the host's own initialisations.
  bool oleInitialized;
};
