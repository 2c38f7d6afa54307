// The real DLL's editor under real input: the pointer and the keyboard are
// driven through the system from a second thread while the editor's thread
// pumps its messages (and sits in the controls' drag loops), by the
// desktop's player of gestures, plxhost's own; the drags here are scripts
// of their own that wait for the host's record between steps. Each time
// the host's record of automation and edit gestures and the pixels that
// changed are checked.
#include "editor/editor_layout.h"
#include "host/four_char_code.h"
#include "host/request_codes.h"
#include "tests/support/editor_image_file.h"
#include "tests/support/editor_reference_states.h"
#include "tests/support/image_difference.h"
#include "tests/support/native_reference.h"
#include "tests/wine/editor_window_host.h"
#include "tools/desktop/real_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {
// Where the controls stand in the editor's window.
const Rect& waveDisplay = editorLayout::waveDisplay.rect;
const Rect& sineButton = editorLayout::shapeButtons[0].rect;
const Rect& rampUpButton = editorLayout::shapeButtons[2].rect;
const Rect& triangleButton = editorLayout::shapeButtons[4].rect;
const Rect& speedKnob = editorLayout::speedKnob.rect;
const Rect& depthKnob = editorLayout::depthKnob.rect;
const Rect& speedField = editorLayout::speedField.rect;
const Rect& depthField = editorLayout::depthField.rect;
const Rect& inputFader = editorLayout::inputFader.rect;
const Rect& mixFader = editorLayout::mixFader.rect;
const Rect& inputField = editorLayout::inputField.rect;
const Rect& mixField = editorLayout::mixField.rect;
const Rect& monoStereoButton = editorLayout::monoStereoButton.rect;
const Rect& syncButton = editorLayout::syncButton.rect;
const Rect& splashTextLine = editorLayout::splashTextLine;
const Rect& logo = editorLayout::splash.rect;

// A point of a control's rectangle, from its top-left corner.
Point inside(const Rect& r, int x, int y) { return Point(r.left + x, r.top + y); }

class RealInput : public ::testing::Test {
 protected:
  using Script = GesturePlayer::Script;

  void SetUp() override {
    ASSERT_EQ(editor.openEditor(), "");
    ASSERT_EQ(editor.settlePointer(), "") << "the display never caught up with the pointer";
    editor.host.clearCalls();
    before = editor.capture();
    ASSERT_EQ(before.width(), editorLayout::editorWidth);
  }

  // Plays the gesture while this thread pumps; then the editor settles and
  // its picture is taken. The picture before is the one after the last one.
  void play(const std::function<bool(std::string&)>& gesture) {
    if (!after.pixels().empty()) before = after;
    std::string error;
    EXPECT_TRUE(gesture(error)) << error << "; host saw " << joined(editEvents(editor.host));
    editor.settle();
    after = editor.capture();
  }
  void run(const std::function<void(Script&)>& script) {
    play([&](std::string& error) { return editor.user().run(script, error); });
  }
  void click(Point p) {
    play([&](std::string& error) { return editor.user().click(p.x, p.y, 0, error); });
  }
  void clickInside(const Rect& r) { click(editorLayout::centreOf(r)); }

  void expectChangedOnly(const std::vector<Rect>& areas) {
    ChangeCheck check = checkChange(before, after, areas);
    EXPECT_TRUE(check.ok()) << check.describe();
  }

  std::string seenPointerAndPresses() { return editor.user().seen(); }

  // Steps of a script. A move on the way to a press waits for the display;
  // one while the button is held need not.
  bool moveTo(Script& s, Point p) { return s.movePointer(editor.screenPoint(p.x, p.y)); }
  void dragTo(Point p) { input::pointerTo(editor.screenPoint(p.x, p.y)); }
  bool pressHandled(Script& s, int handledBefore) {
    return s.waitFor("the press to be handled", [=] { return editor.user().pressesHandled() > handledBefore; },
                     [this] { return seenPointerAndPresses(); });
  }
  // A press and release where the pointer is; the release waits until the
  // editor has handled the press, which it reads from the button state.
  void pressAndRelease(Script& s) {
    int handled = editor.user().pressesHandled();
    input::leftButton(true);
    pressHandled(s, handled);
    input::leftButton(false);
  }
  bool hostSaw(Script& s, const std::string& event) {
    return s.waitFor("the host to see \"" + event + "\"",
                     [=] {
                       for (const std::string& e : editEvents(editor.host))
                         if (e == event) return true;
                       return false;
                     },
                     [this] { return seenPointerAndPresses(); });
  }
  bool lastAutomationIs(Script& s, int32_t index, float value) {
    return s.waitFor("automation of parameter " + std::to_string(index) + " to " + std::to_string(value),
                     [=] {
                       std::vector<HostCall> a = editor.host.callsOf(HOST_AUTOMATE);
                       return !a.empty() && a.back().index == index && std::fabs(a.back().opt - value) < 1e-5f;
                     },
                     [this] { return seenPointerAndPresses(); });
  }

  EditorWindowHost editor;
  Raster before{0, 0}, after{0, 0};
};
}  // namespace

TEST_F(RealInput, ShapeButtonsSelectTheirShapeOnce) {
  struct Case {
    Rect button;
    std::vector<std::string> events;
    std::vector<Rect> changed;
  } cases[] = {
      {sineButton, {"automate 0 0.0000"}, {sineButton, rampUpButton, waveDisplay}},
      {sineButton, {}, {}},  // the lit one: stays lit, nothing sent
      {triangleButton, {"automate 0 1.0000"}, {triangleButton, sineButton, waveDisplay}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "button at " << c.button.left);
    editor.host.clearCalls();
    clickInside(c.button);
    EXPECT_EQ(editEvents(editor.host), c.events) << "the press: " << editor.user().lastPress();
    expectChangedOnly(c.changed);
  }
  EXPECT_EQ(editor.getParameter(0), 1.0f);
}

TEST_F(RealInput, SyncAndMonoStereoButtonsSwitch) {
  struct Case {
    Rect button;
    const char* event;
    std::vector<Rect> changed;
  } cases[] = {
      // Sync off: the speed field shows hertz instead of the note.
      {syncButton, "automate 2 0.0000", {syncButton, speedField}},
      {monoStereoButton, "automate 7 1.0000", {monoStereoButton}},
      {syncButton, "automate 2 1.0000", {syncButton, speedField}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    editor.host.clearCalls();
    clickInside(c.button);
    EXPECT_EQ(editEvents(editor.host), std::vector<std::string>{c.event});
    expectChangedOnly(c.changed);
  }
  EXPECT_EQ(editor.getParameter(2), 1.0f);
  EXPECT_EQ(editor.getParameter(7), 1.0f);
}

TEST_F(RealInput, DraggingAFaderIsOneEditGesture) {
  // The handle jumps to the pointer, 3 rows below its top edge: row 63 is
  // the top of the travel, and every row below takes 1/119 off.
  run([&](Script& s) {
    if (!moveTo(s, inside(inputFader, 13, 4))) return;
    input::leftButton(true);
    if (!hostSaw(s, "begin 4") || !lastAutomationIs(s, 4, 1.0f - 1.0f / 119)) return;
    dragTo(inside(inputFader, 13, 62));
    if (!lastAutomationIs(s, 4, static_cast<float>(1.0 - 59.0 / 119))) return;
    dragTo(inside(inputFader, 13, 170));  // below the track: the bottom
    if (!lastAutomationIs(s, 4, 0.0f)) return;
    input::leftButton(false);
    hostSaw(s, "end 4");
  });
  std::vector<std::string> events = editEvents(editor.host);
  ASSERT_GE(events.size(), 5u) << joined(events);
  EXPECT_EQ(events.front(), "begin 4") << joined(events);
  EXPECT_EQ(events.back(), "end 4") << joined(events);
  for (size_t i = 1; i + 1 < events.size(); ++i)
    EXPECT_EQ(events[i].rfind("automate 4 ", 0), 0u) << joined(events);
  EXPECT_EQ(editor.getParameter(4), 0.0f);
  expectChangedOnly({inputFader, inputField});
}

TEST_F(RealInput, DraggingAKnobFollowsThePointersAngle) {
  run([&](Script& s) {
    if (!moveTo(s, inside(depthKnob, 16, 1))) return;  // straight above the centre: half way
    input::leftButton(true);
    if (!hostSaw(s, "begin 1") || !lastAutomationIs(s, 1, 0.5f)) return;
    dragTo(inside(depthKnob, 1, 16));  // straight left of it: a sixth
    if (!lastAutomationIs(s, 1, 1.0f / 6)) return;
    input::leftButton(false);
    hostSaw(s, "end 1");
  });
  std::vector<std::string> events = editEvents(editor.host);
  ASSERT_GE(events.size(), 4u) << joined(events);
  EXPECT_EQ(events.front(), "begin 1") << joined(events);
  EXPECT_EQ(events.back(), "end 1") << joined(events);
  EXPECT_NEAR(editor.getParameter(1), 1.0f / 6, 1e-5);
  // The shape is drawn at the new depth too.
  expectChangedOnly({depthKnob, depthField, waveDisplay});
}

TEST_F(RealInput, ControlClickResetsAFaderWithoutAnEditGesture) {
  run([&](Script& s) {
    if (!moveTo(s, inside(mixFader, 13, 40))) return;
    if (!s.holdKey(VK_CONTROL, "Control")) return;
    pressAndRelease(s);
    input::key(VK_CONTROL, false);
  });
  EXPECT_EQ(editEvents(editor.host), std::vector<std::string>{"automate 6 0.5000"});
  EXPECT_EQ(editor.getParameter(6), 0.5f);
  expectChangedOnly({mixFader, mixField});
}

TEST_F(RealInput, ATypedValueIsTakenOnEnter) {
  HWND edit = nullptr;
  const DWORD editorThread = GetCurrentThreadId();
  run([&](Script& s) {
    if (!moveTo(s, inside(depthField, 14, 5))) return;
    int handled = editor.user().pressesHandled();
    input::leftButton(true);
    if (!pressHandled(s, handled)) return;
    input::leftButton(false);
    auto focus = [editorThread] {
      GUITHREADINFO info{};
      info.cbSize = sizeof info;
      GetGUIThreadInfo(editorThread, &info);
      return info.hwndFocus;
    };
    auto seen = [&] {
      char name[32] = "";
      GetClassNameA(focus(), name, sizeof name);
      return std::string("the focus is on a window of class \"") + name + "\"; the foreground window is " +
             (GetForegroundWindow() == editor.hostWindow ? "the host's" : "another");
    };
    if (!s.waitFor("an edit field with the keyboard focus", [&] {
          edit = FindWindowExA(editor.frameWindow, nullptr, "EDIT", nullptr);
          return edit && focus() == edit;
        }, seen))
      return;
    input::typeText("42");
    if (!s.waitFor("the field to hold 42", [&] {
          char text[32] = "";
          GetWindowTextA(edit, text, sizeof text);
          return std::string(text) == "42";
        }, [&] {
          char text[32] = "";
          GetWindowTextA(edit, text, sizeof text);
          return "it holds \"" + std::string(text) + "\"";
        }))
      return;
    input::key(VK_RETURN, true);
    input::key(VK_RETURN, false);
    hostSaw(s, "automate 1 0.4200");
  });
  EXPECT_EQ(editEvents(editor.host), std::vector<std::string>{"automate 1 0.4200"});
  EXPECT_FLOAT_EQ(editor.getParameter(1), 0.42f);
  EXPECT_FALSE(IsWindow(edit)) << "the edit field is still open";
  expectChangedOnly({depthField, depthKnob, waveDisplay});
}

TEST_F(RealInput, TheSplashPictureShowsAndHides) {
  const char* directory = std::getenv("TREMBIX_EDITOR_REFERENCE_DIR");
  const EditorReferenceState* splash = findEditorReferenceState("splash");
  ASSERT_TRUE(directory && splash);
  const std::string path = std::string(directory) + "/" + editorReferenceFileName(*splash);
  if (!referenceExists(path)) TREMBIX_SKIP_WITHOUT_REFERENCE("reference picture at " + path);
  Raster reference(0, 0);
  ASSERT_TRUE(readEditorImage(path, reference)) << "the reference picture at " << path << " is malformed";
  Raster beforeSplash = before;
  click(inside(logo, 29, 7));
  ImageDifference shown = differenceOf(after, reference, {splashTextLine});
  EXPECT_EQ(shown.count, 0u) << "the splash picture: " << shown.describe();
  ImageDifference text = differenceOf(after, beforeSplash, {});
  EXPECT_GT(text.count, 0u);

  // A click on the wave display while the picture is shown only hides it.
  click(inside(waveDisplay, 85, 35));
  ImageDifference hidden = differenceOf(after, beforeSplash);
  EXPECT_EQ(hidden.count, 0u) << "after hiding: " << hidden.describe();
  EXPECT_EQ(editEvents(editor.host), std::vector<std::string>{});
}

TEST_F(RealInput, TheHostsWheelRequestTurnsTheControlUnderThePointer) {
  struct Case {
    Point at;
    float distance;
    intptr_t answer;
    std::vector<std::string> events;
    std::vector<Rect> changed;
  } cases[] = {
      {inside(speedKnob, 16, 16), 1.0f, 1, {"automate 3 0.0556"}, {speedKnob, speedField}},  // "1/1" becomes "1/2"
      {inside(inputFader, 13, 60), -1.0f, 1, {"automate 4 0.9000"}, {inputFader, inputField}},
      {Point(5, 205), 1.0f, 0, {}, {}},  // over no control
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pointer at " << c.at.x << "," << c.at.y);
    editor.host.clearCalls();
    POINT p = editor.screenPoint(c.at.x, c.at.y);
    SetCursorPos(p.x, p.y);
    EXPECT_EQ(editor.dispatch(REQ_VENDOR_SPECIFIC, fourCharCode("nvHo"), fourCharCode("Whee"), nullptr,
                              c.distance),
              c.answer);
    EXPECT_EQ(editEvents(editor.host), c.events);
    editor.settle();
    after = editor.capture();
    expectChangedOnly(c.changed);
    before = after;
  }
}
