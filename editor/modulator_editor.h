// The effect's own editor: a 320 x 213 window of twenty controls over a
// background picture. Control changes go to the effect and the host as
// automation; parameter changes from the effect move the controls.
#pragma once

#include "editor/editor_layout.h"
#include "effect/parameters.h"
#include "host/gui_editor_base.h"
#include "widgets/value_listener.h"

#include <cstdint>

class EditorFrame;
class ModulatorEffect;
class PopupMenuControl;
class ToggleButton;
class ValueEntry;
class WaveDisplay;

class ModulatorEditor : public GuiEditorBase, public ValueListener {
 public:
  static constexpr int32_t curvePoints = 186;
  static constexpr int32_t shapeCount = ::shapeCount;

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
  const char* fieldText(const ParameterInfo& parameter, float value) const;
  float parseField(int32_t parameter);
  // Moves the controls of a parameter to a value.
  void showParameter(int32_t index, float value);
  // Shows the parameters set on other threads since the last idle.
  void showMarkedChanges();
  // A change made here: the controls show it, then the effect stores it.
  // The change comes straight back through parameterChanged, which then
  // does nothing.
  void sendParameter(int32_t index, float value);
  bool isSyncOn() const;

  // The effect as the one this editor is made for, which marks the changes
  // made on other threads; the same object as EditorBase's effect.
  ModulatorEffect* modulatorEffect;

  float* shapeCurves[shapeCount];

  // By parameter index: the knob, fader or button (none for WaveForm, whose
  // shape buttons are below), and the value field where there is one.
  ControlBase* controls[modulatorParameterCount];
  ValueEntry* fields[modulatorParameterCount];
  ToggleButton* shapeButtons[shapeCount];
  PopupMenuControl* noteMenu;
  WaveDisplay* waveDisplay;

  // The change being sent, until its echo has come back.
  struct OwnChange {
    bool pending;
    int32_t index;
    float value;
  } ownChange;
};
