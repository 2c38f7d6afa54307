#include "editor/modulator_editor.h"

#include "effect/modulator_effect.h"

ModulatorEditor::ModulatorEditor(ModulatorEffect* owner) : GuiEditorBase(owner) {
  rect.top = 0;
  rect.left = 0;
  rect.bottom = 213;
  rect.right = 320;
}

ModulatorEditor::~ModulatorEditor() {}

int32_t ModulatorEditor::open(void* window) {
  GuiEditorBase::open(window);
  return 1;
}

void ModulatorEditor::close() {}

void ModulatorEditor::idle() { GuiEditorBase::idle(); }

void ModulatorEditor::parameterChanged(int32_t, float) {}
