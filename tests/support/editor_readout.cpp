/*
 * Builds one line of text from the controls of an open editor, so that it tells what is displayed
 * and not what the effect holds. It goes through the effect's editor pointer and frame, and gives
 * "closed" when either is null.
 */
#include "tests/support/editor_readout.h"

#include "editor/editor_layout.h"
#include "editor/modulator_editor.h"
#include "widgets/editor_frame.h"
#include "widgets/popup_menu_control.h"
#include "widgets/value_entry.h"

#include <cstdio>

std::string editorReadout(ModulatorEffect& effect) {
  using namespace editorLayout;
  auto* editor = static_cast<ModulatorEditor*>(effect.getEditorPointer());
  if (!editor || !editor->getEditorFrame()) return "closed";
  std::string line;
  char part[256];  // a field writes a text buffer of this size whole
  for (int32_t tag = TAG_SHAPE_FIRST; tag <= TAG_SHAPE_LAST; ++tag)
    line += editor->getControl(tag)->getValue() > 0.5f ? "*" : ".";
  // The waveform, parameter 0, is shown by the buttons above, so the numbers start at depth,
  // parameter 1: a knob at 0.42 adds " 1:0.42".
  for (int32_t index = PARAM_DEPTH; index < modulatorParameterCount; ++index) {
    std::snprintf(part, sizeof part, " %d:%g", static_cast<int>(index), editor->getControl(index)->getValue());
    line += part;
  }
  for (const Place* field : {&depthField, &speedField, &inputField, &outputField, &mixField}) {
    static_cast<ValueEntry*>(editor->getControl(field->tag))->getText(part);
    line += std::string(" ") + part;
  }
  auto* menu = static_cast<PopupMenuControl*>(editor->getControl(TAG_NOTE_MENU));
  std::snprintf(part, sizeof part, " note %d", static_cast<int>(menu->getCurrentEntry(nullptr, false)));
  line += part;
  line += editor->getEditorFrame()->containsView(menu) ? " menu" : " no menu";
  return line;
}
