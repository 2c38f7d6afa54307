// A windowed editor for tests of the editor base and the controls: the test
// puts its frame in place, as a derived editor does when it opens, and
// counts the updates its idle passes run.
#pragma once

#include "host/effect_base_ex.h"
#include "host/gui_editor_base.h"

class HarnessEditor : public GuiEditorBase {
 public:
  // The effect owns the editor from here on.
  explicit HarnessEditor(EffectBaseEx* owner) : GuiEditorBase(owner) {}

  void attach(FrameBase* f) { frame = f; }
  void update() override { ++updates; }

  int updates = 0;
};
