/*
 * Holds the table of editor scenarios and plays them through an EditorUnderTest. For each step,
 * playEditorScenario performs the gestures, lets the window settle, then compares the events the
 * host was told, the menus, the edit field and the changed parts of the picture with the row; the
 * parameters are checked once at the end. The steps of a scenario share one editor and are not
 * reset between, so each row describes the change from the state the step before it left.
 */
#include "tests/support/editor_scenarios.h"

#include "editor/editor_layout.h"
#include "tests/support/image_difference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
using namespace editorLayout;

// Win32's virtual keys, which UserInput speaks on every platform.
constexpr int keyBack = 0x08, keyReturn = 0x0D, keyEscape = 0x1B;
// NaN can't be mistaken for a parameter value. It is unequal even to itself, so the checks look
// for it with std::isnan and not with a comparison.
constexpr float unchecked = std::numeric_limits<float>::quiet_NaN();

// A point of a control's rectangle, from its top-left corner.
Point inside(const Rect& r, int x, int y) { return Point(r.left + x, r.top + y); }
// Where no control is.
const Point nowhere(5, 205);

// The gesture builders set just the fields their kind uses and leave the rest at the defaults of
// EditorGesture.
EditorGesture click(Point at, unsigned held = 0) {
  EditorGesture g;
  g.at = at;
  g.held = held;
  return g;
}
EditorGesture drag(Point from, Point to) {
  EditorGesture g;
  g.kind = EditorGesture::Drag;
  g.at = from;
  g.to = to;
  return g;
}
// overAControl is what the host must hear back about the wheel, so a turn over empty space has to
// pass false.
EditorGesture wheel(Point at, int notches, bool overAControl = true) {
  EditorGesture g;
  g.kind = EditorGesture::Wheel;
  g.at = at;
  g.notches = notches;
  g.overAControl = overAControl;
  return g;
}
EditorGesture typing(const char* text) {
  EditorGesture g;
  g.kind = EditorGesture::Type;
  g.text = text;
  return g;
}
EditorGesture key(int virtualKey) {
  EditorGesture g;
  g.kind = EditorGesture::Key;
  g.key = virtualKey;
  return g;
}

// Steps depend on their order: the sine step leaves sine lit, so the triangle step expects both
// triangle and sine to be redrawn. Adding, removing or moving a step means working out the rows
// after it again.
const std::vector<EditorScenario>& scenarios() {
  const Rect& sine = shapeButtons[0].rect;
  const Rect& rampUp = shapeButtons[2].rect;
  const Rect& triangle = shapeButtons[4].rect;
  const Rect& wave = waveDisplay.rect;
  // Clicking here opens the depth field for typing. The field takes percent: "425" less one
  // character is "42", told as 0.4200, and the "7" left by the Escape step becomes 0.0700 at the
  // next click elsewhere.
  const Point depthEntry = inside(depthField.rect, 14, 5);
  // A new depth is redrawn in three places: its field, its knob and the wave display.
  const std::vector<Rect> depthShown = {depthField.rect, depthKnob.rect, wave};
  // A step lists its name, gestures, events told, edit gesture, changed rectangles, field state
  // and menu count. An empty edit has parameter -1, so the events must match exactly; an empty
  // field state is not checked. In the fader drag the pointer's row less 3 is the number of steps
  // down: row 4 gives 1 - 1/119 = 0.9916, and row 62 gives 1 - 59/119 = 0.5042. The speed knob's
  // 0.0556 and 0.1111 are 1/18 and 2/18.
  static const std::vector<EditorScenario> table = {
      {"ShapeButtonsSelectTheirShapeOnce",
       OnBoth,
       {
           // The fresh effect's program, "Bar Ramp Up", has the rising ramp.
           {"the lit one stays lit", {click(centreOf(rampUp))}, {}, {}, {}, {}},
           {"sine", {click(centreOf(sine))}, {"automate 0 0.0000"}, {}, {sine, rampUp, wave}, {}},
           {"sine again", {click(centreOf(sine))}, {}, {}, {}, {}},
           {"triangle", {click(centreOf(triangle))}, {"automate 0 1.0000"}, {}, {triangle, sine, wave}, {}},
       },
       {{PARAM_WAVEFORM, 1.0f, 0.0f}}},
      {"SyncAndMonoStereoButtonsSwitch",
       OnBoth,
       {
           // Sync off: the speed field shows hertz instead of the note.
           {"sync off", {click(centreOf(syncButton.rect))}, {"automate 2 0.0000"}, {}, {syncButton.rect, speedField.rect}, {}},
           {"stereo", {click(centreOf(monoStereoButton.rect))}, {"automate 7 1.0000"}, {}, {monoStereoButton.rect}, {}},
           {"sync on", {click(centreOf(syncButton.rect))}, {"automate 2 1.0000"}, {}, {syncButton.rect, speedField.rect}, {}},
       },
       {{PARAM_SYNC, 1.0f, 0.0f}, {PARAM_MONO_STEREO, 1.0f, 0.0f}}},
      {"DraggingAFaderIsOneEditGesture",
       OnBoth,
       {
           // The handle jumps to the pointer, 3 rows below its top edge:
           // row 63 is the top of the travel, and every row below takes
           // 1/119 off.
           {"from near the top down the track",
            {drag(inside(inputFader.rect, 13, 4), inside(inputFader.rect, 13, 62))},
            {},
            {PARAM_INPUT_LEVEL, 1.0f - 1.0f / 119, static_cast<float>(1.0 - 59.0 / 119)},
            {inputFader.rect, inputField.rect},
            {}},
           {"below the track: the bottom",
            {drag(inside(inputFader.rect, 13, 62), inside(inputFader.rect, 13, 170))},
            {},
            {PARAM_INPUT_LEVEL, unchecked, 0.0f},
            {inputFader.rect, inputField.rect},
            {}},
       },
       {{PARAM_INPUT_LEVEL, 0.0f, 0.0f}}},
      {"DraggingAKnobFollowsThePointersAngle",
       OnBoth,
       {
           // From straight above the centre (half way) to straight left of
           // it (a sixth); the shape is drawn at the new depth too.
           {"the depth knob",
            {drag(inside(depthKnob.rect, 16, 1), inside(depthKnob.rect, 1, 16))},
            {},
            {PARAM_DEPTH, 0.5f, 1.0f / 6},
            depthShown,
            {}},
       },
       {{PARAM_DEPTH, 1.0f / 6, 1e-5f}}},
      {"ControlClickResetsAFaderWithoutAnEditGesture",
       OnBoth,
       {
           {"the mix fader",
            {click(inside(mixFader.rect, 13, 40), ModifierControl)},
            {"automate 6 0.5000"},
            {},
            {mixFader.rect, mixField.rect},
            {}},
       },
       {{PARAM_MIX_LEVEL, 0.5f, 0.0f}}},
      {"ATypedValueIsTakenOnEnterOrAClickElsewhere",
       OnBoth,
       {
           {"425, a backspace, Enter",
            {click(depthEntry), typing("425"), key(keyBack), key(keyReturn)},
            {"automate 1 0.4200"},
            {},
            depthShown,
            false},
           // Escape does not close the field: it stays open, holding the
           // text.
           {"7, Escape", {click(depthEntry), typing("7"), key(keyEscape)}, {}, {}, {depthField.rect}, true},
           {"a click elsewhere takes the text", {click(nowhere)}, {"automate 1 0.0700"}, {}, depthShown, false},
           {"42, Enter", {click(depthEntry), typing("42"), key(keyReturn)}, {"automate 1 0.4200"}, {}, depthShown, false},
       },
       {{PARAM_DEPTH, 0.42f, 1e-6f}}},
      {"APopupMenuLeftWithNoChoiceChangesNothing",
       OnBoth,
       {
           // The fresh effect follows the tempo: the speed field opens the
           // note menu.
           {"the note menu", {click(centreOf(speedField.rect))}, {}, {}, {}, {}, 1},
       },
       {}},
      {"TheWheelTurnsTheControlUnderThePointer",
       OnBoth,
       {
           // A note length a notch: "1/1" becomes "1/2", then "1/4", then
           // back.
           {"the speed knob up", {wheel(centreOf(speedKnob.rect), 1)}, {"automate 3 0.0556"}, {}, {speedKnob.rect, speedField.rect}, {}},
           {"the speed knob up again", {wheel(centreOf(speedKnob.rect), 1)}, {"automate 3 0.1111"}, {}, {speedKnob.rect, speedField.rect}, {}},
           {"the speed knob down", {wheel(centreOf(speedKnob.rect), -1)}, {"automate 3 0.0556"}, {}, {speedKnob.rect, speedField.rect}, {}},
           {"the input fader down", {wheel(inside(inputFader.rect, 13, 60), -1)}, {"automate 4 0.9000"}, {}, {inputFader.rect, inputField.rect}, {}},
           {"over no control", {wheel(nowhere, 1, false)}, {}, {}, {}, {}},
       },
       {}},
  };
  return table;
}

// Gives "(none)" for an empty list, so that a failure message shows that nothing was told instead
// of ending in a blank.
std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& s : items) text += (text.empty() ? "" : ", ") + s;
  return text.empty() ? "(none)" : text;
}

// Returns "" or what went wrong. The UserInput calls report through error, while the wheel goes to
// the editor object, because each platform's hosts deliver it in their own way.
std::string perform(EditorUnderTest& editor, const EditorGesture& g) {
  std::string error;
  UserInput& user = editor.user();
  switch (g.kind) {
    case EditorGesture::Click: user.click(g.at.x, g.at.y, g.held, error); break;
    case EditorGesture::Drag: user.drag(g.at.x, g.at.y, g.to.x, g.to.y, g.held, error); break;
    case EditorGesture::Wheel: return editor.turnWheel(g.at, g.notches, g.overAControl);
    case EditorGesture::Type:
      // The text is sent only after the wait has succeeded, since keys go to whatever has the
      // focus; a failed wait is returned without typing.
      error = editor.awaitEditField();
      if (error.empty()) user.type(g.text, error);
      break;
    case EditorGesture::Key: user.pressKey(g.key, error); break;
  }
  return error;
}

// "automate 4 0.5042" as its value, or NaN for any other event.
float automatedValue(const std::string& event, int32_t parameter) {
  // The space after the number keeps parameter 1 from matching "automate 10 0.5000".
  const std::string prefix = "automate " + std::to_string(parameter) + " ";
  // With position 0, rfind tests the start of the string only, so the prefix is not searched for
  // further on.
  if (event.rfind(prefix, 0) != 0) return std::numeric_limits<float>::quiet_NaN();
  return std::stof(event.substr(prefix.size()));
}

// Requires "begin", at least one automation and "end", all for the same parameter. With exactly
// three events the one in the middle is both the first and the last value.
void expectOneEditGesture(const std::vector<std::string>& told, const EditExpected& edit) {
  const std::string p = std::to_string(edit.parameter);
  // Must stop here on a shorter list: told[1] and told[told.size() - 2] below rely on three
  // entries.
  ASSERT_GE(told.size(), 3u) << joined(told);
  EXPECT_EQ(told.front(), "begin " + p) << joined(told);
  EXPECT_EQ(told.back(), "end " + p) << joined(told);
  for (size_t i = 1; i + 1 < told.size(); ++i)
    EXPECT_FALSE(std::isnan(automatedValue(told[i], edit.parameter))) << joined(told);
  // The events carry four decimals.
  if (!std::isnan(edit.first)) {
    // Half a unit of the fourth decimal is the most that rounding can take off: 1/6 = 0.166667 is
    // told as 0.1667, which is 3.3e-5 away.
    EXPECT_NEAR(automatedValue(told[1], edit.parameter), edit.first, 5e-5) << joined(told);
  }
  if (!std::isnan(edit.last)) {
    EXPECT_NEAR(automatedValue(told[told.size() - 2], edit.parameter), edit.last, 5e-5) << joined(told);
  }
}
}  // namespace

// GoogleTest looks this up in the namespace of EditorScenario, so it can't move into the unnamed
// one above.
void PrintTo(const EditorScenario& scenario, std::ostream* out) { *out << scenario.name; }

std::vector<EditorScenario> editorScenariosOn(EditorPlatform platform) { return rowsOn(scenarios(), platform); }

void playEditorScenario(EditorUnderTest& editor, const EditorScenario& scenario) {
  // The picture before the first step; from then on each step is compared with the one before it.
  Raster before = editor.settledPicture();
  for (const EditorScenarioStep& step : scenario.steps) {
    SCOPED_TRACE(step.what);
    // Cleared before the gestures, so told() holds this step's events alone.
    editor.forgetTold();
    for (const EditorGesture& g : step.gestures) {
      const std::string error = perform(editor, g);
      // A gesture that failed ends the scenario, as the steps after it would start from the wrong
      // state.
      ASSERT_EQ(error, "") << "the host was told " << joined(editor.told());
    }
    // Settling comes before told() is read, because the host has to run for the gestures to reach
    // the editor and its events to come back.
    const Raster after = editor.settledPicture();
    const std::vector<std::string> told = editor.told();
    if (step.edit.parameter >= 0) expectOneEditGesture(told, step.edit);
    else EXPECT_EQ(told, step.told) << joined(told);
    // menusOpened is 0 unless a row sets it, so the other steps also check that no menu opened.
    EXPECT_EQ(editor.user().takeOpenedMenus().size(), static_cast<size_t>(step.menusOpened)) << "menus opened";
    const std::optional<bool> open = editor.editFieldOpen();
    // Both optionals are tested for holding a value, not for being true: a row with false still
    // checks that the field is closed, and a platform that can't tell skips the check.
    if (step.fieldOpen && open) {
      EXPECT_EQ(*open, *step.fieldOpen) << "whether an edit field is open";
    }
    const ChangeCheck check = checkChange(before, after, step.changed);
    EXPECT_TRUE(check.ok()) << check.describe();
    before = after;
  }
  for (const ValueAfter& v : scenario.valuesAfter) {
    // A tolerance of 0 asks for the exact float, which suits switches and buttons at 0.5 or 1; the
    // dragged depth of 1/6 is allowed 1e-5.
    if (v.tolerance == 0.0f) EXPECT_EQ(editor.parameter(v.parameter), v.value) << "parameter " << v.parameter;
    else EXPECT_NEAR(editor.parameter(v.parameter), v.value, v.tolerance) << "parameter " << v.parameter;
  }
}
