// The editor's end-to-end scenarios, one table for both suites: the real
// plug-in's editor in a real host window, the Windows DLL under Wine and
// the Linux plug-in on an X server, a user at it through UserInput. Each
// step's gestures, then what the host was told, what the effect holds and
// which parts of the window changed.
#pragma once

#include "host/geometry.h"
#include "tools/desktop/gestures.h"
#include "tools/image/raster.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

enum EditorPlatform : unsigned { OnWine = 1, OnX11 = 2, OnBoth = OnWine | OnX11 };

// The rows of a table of scenarios whose platforms hold the platform.
template <typename Row>
std::vector<Row> rowsOn(const std::vector<Row>& table, EditorPlatform platform) {
  std::vector<Row> chosen;
  for (const Row& row : table)
    if (row.platforms & platform) chosen.push_back(row);
  return chosen;
}

// An editor open in a host's window, as each suite has one, with the
// pointer where no control is.
class EditorUnderTest {
 public:
  virtual ~EditorUnderTest() = default;

  virtual UserInput& user() = 0;
  // The edit gestures and automation the host was told since forgetTold,
  // in order: "begin 4", "automate 4 0.5042", "end 4".
  virtual std::vector<std::string> told() = 0;
  virtual void forgetTold() = 0;
  virtual float parameter(int32_t index) = 0;
  // Lets the host run until the window has stopped changing; its picture.
  virtual Raster settledPicture() = 0;
  // The wheel turned with the pointer at the point, as this platform's
  // hosts give it to the editor; overAControl is what a host that asks
  // must hear. "" or what went wrong.
  virtual std::string turnWheel(Point at, int notches, bool overAControl) = 0;
  // Before typing: waits until an edit field of the editor has the
  // keyboard focus, where the platform lets a host see it. "" or what was
  // seen.
  virtual std::string awaitEditField() = 0;
  // Whether an edit field is open; nothing where the platform does not
  // show it.
  virtual std::optional<bool> editFieldOpen() = 0;
};

struct EditorGesture {
  enum Kind { Click, Drag, Wheel, Type, Key };
  Kind kind = Click;
  Point at{0, 0};
  Point to{0, 0};     // the end of a drag
  unsigned held = 0;  // MouseButtons
  int notches = 0;    // of the wheel, up when positive
  bool overAControl = false;
  std::string text;  // typed
  int key = 0;       // Win32's virtual key
};

// One edit gesture on a parameter: begun, automated, ended. NaN for a value
// that is not checked.
struct EditExpected {
  int32_t parameter = -1;
  float first = 0.0f, last = 0.0f;
};

struct EditorScenarioStep {
  const char* what;
  std::vector<EditorGesture> gestures;
  std::vector<std::string> told;  // exactly this, unless edit is given
  EditExpected edit;
  std::vector<Rect> changed;  // nothing else may change
  std::optional<bool> fieldOpen;
  int menusOpened = 0;  // and closed with no choice
};

struct ValueAfter {
  int32_t parameter;
  float value;
  float tolerance;
};

struct EditorScenario {
  const char* name;  // a test's name
  unsigned platforms;
  std::vector<EditorScenarioStep> steps;
  std::vector<ValueAfter> valuesAfter;
};

// A scenario shows in a test's messages by its name.
void PrintTo(const EditorScenario& scenario, std::ostream* out);

// The scenarios that run on the platform.
std::vector<EditorScenario> editorScenariosOn(EditorPlatform platform);
// Plays the scenario's steps with the test's checks.
void playEditorScenario(EditorUnderTest& editor, const EditorScenario& scenario);
