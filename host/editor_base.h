// The editor as the effect and the host see it.
#pragma once

#include "host/editor_rect.h"
#include "host/key_event.h"

#include <cstdint>

class EffectBase;

class EditorBase {
 public:
  explicit EditorBase(EffectBase* effect);
  virtual ~EditorBase();

  virtual int32_t getEditorRect(EditorRect** rect);
  virtual int32_t open(void* parentWindow);
  virtual void close();
  virtual void idle();
  virtual void update();
  virtual void requestUpdate();
  virtual int32_t onKeyDown(KeyEvent& key);
  virtual int32_t onKeyUp(KeyEvent& key);
  virtual int32_t setKnobStyle(int32_t style);
  virtual bool onWheel(float distance);
  // The effect's setParameter tells of every stored value, on the editor's
  // own thread only (EffectBase::onEditorThread); an update is then due at
  // the next idle.
  virtual void parameterChanged(int32_t index, float value);

  EffectBase* getEffect() const { return effect; }
  void* getParentWindow() const { return parentWindow; }

  // A user's gesture runs in the editor's own loops (a drag, a menu, a
  // typed value being taken) and calls the host from inside them. A host
  // that closes the editor or the effect from such a call has it done when
  // the gesture ends, so nothing the loops still use is gone under them.
  void beginGesture() { ++gestureDepth; }
  // May close the editor, or destroy the effect and with it this editor.
  void endGesture();
  bool gestureRunning() const { return gestureDepth > 0; }
  // REQ_EDITOR_CLOSE: now, or when the gesture ends.
  void requestClose();
  // The effect is to be destroyed when the gesture ends.
  void deferEffectClose() { effectCloseDeferred = true; }

 protected:
  EffectBase* effect;
  void* parentWindow;
  int32_t updatePending;

 private:
  int32_t gestureDepth = 0;
  bool closeDeferred = false;
  bool effectCloseDeferred = false;
};

// The host's knob setting, shared by every editor of the process.
extern int32_t knobStyle;
