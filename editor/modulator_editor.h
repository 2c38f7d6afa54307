// The effect's own editor: a 320 x 213 window of controls over a background
// picture, built when the host opens it.
#pragma once

#include "host/gui_editor_base.h"

class ModulatorEffect;

class ModulatorEditor : public GuiEditorBase {
 public:
  explicit ModulatorEditor(ModulatorEffect* effect);
  ~ModulatorEditor() override;

  int32_t open(void* parentWindow) override;
  void close() override;
  void idle() override;
  void parameterChanged(int32_t index, float value) override;
};
