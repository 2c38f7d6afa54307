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

  EffectBase* getEffect() const { return effect; }
  void* getParentWindow() const { return parentWindow; }

 protected:
  EffectBase* effect;
  void* parentWindow;
  int32_t updatePending;
};

// The host's knob setting, shared by every editor of the process.
extern int32_t knobStyle;
