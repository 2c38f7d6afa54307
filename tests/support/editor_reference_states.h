// Editor states drawn by both builds: the native tests draw them with the
// headless platform and write the pictures, the Windows tests draw them with
// real GDI under Wine and compare. Each state is reached the same way on
// both: the editor is opened and painted, then the host switches program and
// sets parameters, then the editor idles.
#pragma once

#include "host/effect_descriptor.h"
#include "tools/instance/effect_instance.h"

#include <cstdint>
#include <string>
#include <vector>

struct ParameterChange {
  int32_t index;
  float value;
};

struct EditorReferenceState {
  const char* name;
  int32_t program;  // -1: the new effect's program, no switch
  std::vector<ParameterChange> hostChanges;
  bool splashShown;  // then the logo is clicked once
};

const std::vector<EditorReferenceState>& editorReferenceStates();
const EditorReferenceState* findEditorReferenceState(const std::string& name);

// Sends the program switch and the parameter changes, as a host does.
void applyHostChanges(EffectInstance& effect, const EditorReferenceState& state);

std::string editorReferenceFileName(const EditorReferenceState& state);
