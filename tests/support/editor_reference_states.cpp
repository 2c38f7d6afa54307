/*
 * Holds the table of named editor states and the helpers that look one up, apply it to an effect
 * and name its picture file. The table is built on the first call and never changes, so references
 * and pointers into it stay valid until the program's static objects are destroyed.
 */
#include "tests/support/editor_reference_states.h"

#include "effect/parameters.h"
#include "host/request_codes.h"

const std::vector<EditorReferenceState>& editorReferenceStates() {
  static const std::vector<EditorReferenceState> states = {
      {"fresh", -1, {}, false},
      // "Distortion": a sine, running free in stereo.
      {"free_stereo", 4, {}, false},
      {"host_changes",
       -1,
       {{PARAM_WAVEFORM, 0.75f},
        {PARAM_DEPTH, 0.3f},
        {PARAM_SYNC, 0.0f},
        {PARAM_SPEED, 0.47f},
        {PARAM_INPUT_LEVEL, 0.0f},
        {PARAM_OUTPUT_LEVEL, 0.5f},
        {PARAM_MIX_LEVEL, 0.75f},
        {PARAM_MONO_STEREO, 1.0f}},
       false},
      // Values a host may send that no control can show as they are.
      {"beyond_range",
       -1,
       {{PARAM_WAVEFORM, 1.3f}, {PARAM_DEPTH, 1.5f}, {PARAM_INPUT_LEVEL, -0.25f}, {PARAM_MIX_LEVEL, 2.0f},
        {PARAM_SPEED, -3.0f}},
       false},
      {"splash", -1, {}, true},
  };
  return states;
}

const EditorReferenceState* findEditorReferenceState(const std::string& name) {
  for (const EditorReferenceState& s : editorReferenceStates())
    if (name == s.name) return &s;
  return nullptr;
}

void applyHostChanges(EffectInstance& effect, const EditorReferenceState& state) {
  // The program is switched first so that the listed parameter values are set on top of it; -1
  // skips the switch.
  if (state.program >= 0) effect.setProgram(state.program);
  for (const ParameterChange& c : state.hostChanges) effect.setParameter(c.index, c.value);
}

std::string editorReferenceFileName(const EditorReferenceState& state) {
  // The state's name becomes part of the file name, so names must be unique: "splash" gives
  // "editor_splash.bgra".
  return std::string("editor_") + state.name + ".bgra";
}
