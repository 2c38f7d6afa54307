// The effect's own editor: a 320 x 213 window of twenty controls over a
// background picture. Control changes go to the effect and the host as
// automation; parameter changes from the effect move the controls.
#pragma once

#include "editor/editor_layout.h"
#include "host/gui_editor_base.h"
#include "widgets/value_listener.h"

#include <cstdint>

class DotRingKnob;
class EditorFrame;
class ModulatorEffect;
class PopupMenuControl;
class ToggleButton;
class ValueEntry;
class VerticalFader;
class WaveDisplay;

class ModulatorEditor : public GuiEditorBase, public ValueListener {
 public:
  static constexpr int32_t curvePoints = 186;
  static constexpr int32_t shapeCount = editorLayout::shapeCount;

  explicit ModulatorEditor(ModulatorEffect* effect);
  ~ModulatorEditor() override;

  int32_t open(void* parentWindow) override;
  void close() override;
  void idle() override;
  void parameterChanged(int32_t index, float value) override;
  void valueChanged(Canvas* canvas, ControlBase* control) override;

  virtual void refreshAllControls();

  // The frame and the control standing for a tag while the editor is open
  // (null otherwise), for tools and tests that look in.
  EditorFrame* getEditorFrame() const;
  ControlBase* getControl(int32_t tag) const;

 private:
  void createCurves();
  void freeCurves();
  float parseField(int32_t tag);

  float* shapeCurves[shapeCount];

  DotRingKnob* speedKnob;
  DotRingKnob* depthKnob;
  PopupMenuControl* noteMenu;
  VerticalFader* mixFader;
  VerticalFader* inputFader;
  VerticalFader* outputFader;
  ValueEntry* speedField;
  ValueEntry* depthField;
  ValueEntry* mixField;
  ValueEntry* inputField;
  ValueEntry* outputField;
  ToggleButton* shapeButtons[shapeCount];
  ToggleButton* monoStereoButton;
  ToggleButton* syncButton;
  WaveDisplay* waveDisplay;
};
