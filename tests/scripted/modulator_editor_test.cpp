// The editor as a host drives it: opened into a window through the effect's
// requests, clicked, dragged and typed into, idled, closed.
#include "editor/editor_layout.h"
#include "editor/modulator_editor.h"
#include "editor/wave_display.h"
#include "host/four_char_code.h"
#include "platform/headless/testing.h"
#include "tests/support/plugin_fixture.h"
#include "widgets/editor_frame.h"
#include "widgets/popup_menu_control.h"
#include "widgets/value_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {
using namespace editorLayout;

class EditorSession : public ::testing::Test {
 protected:
  void SetUp() override { hostWindow = headless::createTopLevelWindow(400, 300); }
  void TearDown() override {
    // Closed before the host window goes, because the editor's frame is a child of that window.
    plugin.close();
    DestroyWindow(hostWindow);
  }

  // Leaves the editor painted and idled, so later picture comparisons start from a settled state.
  // A failed ASSERT here leaves only this helper, not the test that called it.
  void open() {
    ASSERT_EQ(plugin.editorOpen(hostWindow), 1);
    pumpPaint();
    plugin.editorIdle();
  }
  void pumpPaint() {
    MSG m;
    // The limit of ten ends the loop even if a window keeps asking for paint without validating
    // itself. Messages other than WM_PAINT stay in the queue.
    for (int i = 0; i < 10 && PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
      DispatchMessageA(&m);
  }
  ModulatorEditor* editor() {
    return static_cast<ModulatorEditor*>(plugin.effect()->getEditorPointer());
  }
  ControlBase* control(int32_t tag) { return editor()->getControl(tag); }
  // Asked for anew on each call, since opening the editor again builds another frame window. It
  // needs an open editor.
  HWND frameWindow() { return editor()->getEditorFrame()->getWindow(); }
  std::string fieldText(int32_t tag) {
    char text[256] = "";
    // The cast is unchecked, so the tag must be that of a ValueEntry.
    static_cast<ValueEntry*>(control(tag))->getText(text);
    return text;
  }
  bool menuInFrame() {
    // The menu is looked up through the editor, not the frame, so the question also works while
    // Sync has taken the menu out.
    return editor()->getEditorFrame()->containsView(control(TAG_NOTE_MENU));
  }
  void click(int x, int y, unsigned bits = MouseLeft) {
    headless::pressMouse(frameWindow(), x, y, bits);
    // The idle lets the editor catch up with the click before the test looks at its controls.
    plugin.editorIdle();
  }
  // Collects tags in ascending order, both ends included. Comparing the whole list with one tag
  // therefore also catches a second button left lit.
  std::vector<int32_t> litShapes() {
    std::vector<int32_t> lit;
    for (int32_t tag = TAG_SHAPE_FIRST; tag <= TAG_SHAPE_LAST; ++tag)
      if (control(tag)->getValue() > 0.5f) lit.push_back(tag);
    return lit;
  }
  // Calls add up over a test until clearCalls(), so sizes are counted from the last clearing.
  std::vector<HostCall> automation() { return plugin.host.callsOf(HOST_AUTOMATE); }

  PluginInstance plugin;
  HWND hostWindow = nullptr;
};
}  // namespace

TEST_F(EditorSession, OpensWithTheCurrentProgram) {
  open();
  EXPECT_EQ(litShapes(), std::vector<int32_t>{SHAPE_SAW_POS});
  EXPECT_EQ(control(syncButton.tag)->getValue(), 1.0f);  // Sync lit
  EXPECT_EQ(control(monoStereoButton.tag)->getValue(), 0.0f);  // Mono
  EXPECT_EQ(fieldText(speedField.tag), "1/1");
  for (int32_t tag : {depthField.tag, inputField.tag, outputField.tag, mixField.tag})
    EXPECT_EQ(fieldText(tag), "100%") << tag;
  EXPECT_TRUE(menuInFrame());
  // The count includes separators, so a menu position is not the number of a note.
  EXPECT_EQ(static_cast<PopupMenuControl*>(control(TAG_NOTE_MENU))->getEntryCount(), 20);
  EXPECT_EQ(GetParent(frameWindow()), hostWindow);
  // Loading the program into the controls must not be reported to the host as if the user had
  // edited something.
  EXPECT_TRUE(automation().empty());
}

TEST_F(EditorSession, ShapeButtonsAreARadioGroup) {
  open();
  const Point sine = centreOf(shapeButtons[0].rect);
  click(sine.x, sine.y);
  ASSERT_EQ(automation().size(), 1u);
  EXPECT_EQ(automation()[0].index, 0);
  EXPECT_EQ(automation()[0].opt, 0.0f);
  EXPECT_EQ(litShapes(), std::vector<int32_t>{SHAPE_SINE});
  click(sine.x, sine.y);  // the lit one again: nothing sent, still lit
  EXPECT_EQ(automation().size(), 1u);
  EXPECT_EQ(litShapes(), std::vector<int32_t>{SHAPE_SINE});
  // The five shapes are spread over 0..1 in quarters: button i + 1 sends (i + 1) / 4, so i = 2
  // clicks button 3 and expects 0.75. The expected tag SHAPE_SQUARE + i relies on the shape tags
  // being consecutive.
  const float values[] = {0.25f, 0.5f, 0.75f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    const Point at = centreOf(shapeButtons[i + 1].rect);
    click(at.x, at.y);
    EXPECT_EQ(automation().back().opt, values[i]);
    EXPECT_EQ(litShapes(), std::vector<int32_t>{SHAPE_SQUARE + i});
  }
  EXPECT_EQ(plugin.getParameter(PARAM_WAVEFORM), 1.0f);
}

TEST_F(EditorSession, HostWaveFormsOutsideTheButtons) {
  open();
  // 0.3 is no button's own value; it lies between Square's 0.25 and the next button's 0.5, and
  // Square is lit.
  plugin.setParameter(PARAM_WAVEFORM, 0.3f);
  EXPECT_EQ(litShapes(), std::vector<int32_t>{SHAPE_SQUARE});
  plugin.setParameter(PARAM_WAVEFORM, 1.3f);
  EXPECT_TRUE(litShapes().empty());
  // NaN compares false with everything, so it needs its own check beside the value that is merely
  // too large. No button is lit, yet the display below still has a curve to draw.
  plugin.setParameter(PARAM_WAVEFORM, NAN);
  EXPECT_TRUE(litShapes().empty());
  plugin.editorIdle();
  // The triangle's peak, point 46 at 1 + 1/93: 39 * 1.0108 pixels above the
  // centre line, y = 40 + trunc(-39.42 + 0.5) = 2 in the display.
  headless::Image image = headless::imageOfWindow(frameWindow());
  // The pixels below are read at fixed places in the frame, so a picture of another size ends the
  // test first.
  ASSERT_EQ(image.width, 320);
  const Rect& display = waveDisplay.rect;
  EXPECT_EQ(image.at(display.left + 46, display.top + 2), 0xFFFFFFu);
  // The row above must not be white, which pins the peak to row 2 exactly.
  EXPECT_NE(image.at(display.left + 46, display.top + 1), 0xFFFFFFu);
}

TEST_F(EditorSession, SyncMovesTheNoteMenuOutAndIn) {
  open();
  plugin.setParameter(PARAM_SPEED, 0.0f);
  plugin.setParameter(PARAM_SYNC, 0.0f);
  EXPECT_FALSE(menuInFrame());
  EXPECT_EQ(fieldText(speedField.tag), "0.0Hz");
  plugin.setParameter(PARAM_SYNC, 1.0f);
  // Sent twice on purpose: a repeated Sync must not add the menu to the frame a second time.
  plugin.setParameter(PARAM_SYNC, 1.0f);
  EXPECT_TRUE(menuInFrame());
  EXPECT_EQ(fieldText(speedField.tag), "1/1");
  // Once only: removing it once takes it out entirely.
  editor()->getEditorFrame()->removeView(control(TAG_NOTE_MENU), false);
  EXPECT_FALSE(menuInFrame());
  // Removing with false kept the control alive, so the same menu goes back in and the frame
  // matches the Sync state again before the editor is closed.
  editor()->getEditorFrame()->addView(control(TAG_NOTE_MENU));
}

TEST_F(EditorSession, TypedValues) {
  open();
  struct Case {
    int32_t field;
    Rect where;
    float sync;
    const char* typed;
    int32_t parameter;
    float value;
    // Numbers out of range are held at the ends, text without a number counts as 0, and a unit
    // after the number is passed over. For Speed, 25 Hz gives (25 - 0.01) * 0.020004 = 0.4999, and
    // 80 Hz is held at 50 Hz, which is 1.0.
    const char* shown;
  } cases[] = {
      {depthField.tag, depthField.rect, 1.0f, "150", 1, 1.0f, "100%"},
      {depthField.tag, depthField.rect, 1.0f, "abc", 1, 0.0f, "0%"},
      {inputField.tag, inputField.rect, 1.0f, "42", 4, 0.42f, "42%"},
      {mixField.tag, mixField.rect, 1.0f, "-3", 6, 0.0f, "0%"},
      {speedField.tag, speedField.rect, 0.0f, "25", 3, 0.4999f, "25.0Hz"},
      {speedField.tag, speedField.rect, 0.0f, "80Hz", 3, 1.0f, "50.0Hz"},
  };
  for (const Case& c : cases) {
    plugin.setParameter(PARAM_SYNC, c.sync);
    // Drops the calls of the case before, so that exactly one automation can be expected from the
    // typed value.
    plugin.host.clearCalls();
    HWND frame = frameWindow();
    headless::pressMouse(frame, centreOf(c.where).x, centreOf(c.where).y);
    // The click opens an edit window over the field and gives it the keyboard, so the focus is how
    // the test finds it.
    HWND edit = GetFocus();
    ASSERT_NE(edit, nullptr) << c.typed;
    // If the field had not opened, the frame could hold the focus and the text would be set on the
    // wrong window.
    ASSERT_NE(edit, frame);
    SetWindowTextA(edit, c.typed);
    // Return ends the editing; until then the typed text has not reached the parameter.
    headless::pressKey(VK_RETURN);
    plugin.editorIdle();
    ASSERT_EQ(automation().size(), 1u) << c.typed;
    EXPECT_EQ(automation()[0].index, c.parameter) << c.typed;
    EXPECT_NEAR(plugin.getParameter(c.parameter), c.value, 1e-4) << c.typed;
    EXPECT_EQ(fieldText(c.field), c.shown) << c.typed;
  }
}

TEST_F(EditorSession, TypedSpeedIsReadAsANoteWhileSyncIsOn) {
  // The host switched Sync on while the field was being edited.
  open();
  plugin.setParameter(PARAM_SYNC, 0.0f);
  const char* texts[] = {"1/8", "1/4 T", "12", "1/3"};
  // 0.05882353 is 1/17, the step from one note to the next. "1/8" is step 3 and "1/4 T" is step 8,
  // or 0.470588; "12" and "1/3" name no note and give 0, the value of "1/1".
  const float values[] = {3 * 0.05882353f, 8 * 0.05882353f, 0.0f, 0.0f};
  const Point field = centreOf(speedField.rect);
  for (int i = 0; i < 4; ++i) {
    // The round before left Sync on, and the field has to be opened with Sync off again.
    plugin.setParameter(PARAM_SYNC, 0.0f);
    headless::pressMouse(frameWindow(), field.x, field.y);
    HWND edit = GetFocus();
    ASSERT_NE(edit, frameWindow());
    SetWindowTextA(edit, texts[i]);
    // Switched while the edit window is open, so the text is read under the Sync state at Return,
    // not the one at the click.
    plugin.setParameter(PARAM_SYNC, 1.0f);
    headless::pressKey(VK_RETURN);
    EXPECT_FLOAT_EQ(plugin.getParameter(PARAM_SPEED), values[i]) << texts[i];
  }
}

TEST_F(EditorSession, ChoosingANoteSendsItsSpeed) {
  open();
  // The record of opened menus may hold some from earlier tests, and the size is checked below.
  headless::forgetOpenedMenus();
  // Chosen before the click, because the menu opens and takes its answer while the click is being
  // handled.
  headless::chooseMenuItem(9);  // position 9 of 0..19: "1/4 T"
  click(centreOf(noteMenu.rect).x, centreOf(noteMenu.rect).y);
  std::vector<headless::OpenedMenu> menus = headless::openedMenus();
  ASSERT_EQ(menus.size(), 1u);
  ASSERT_EQ(menus[0].items.size(), 20u);
  EXPECT_EQ(menus[0].items[9].text, "1/4 T");
  EXPECT_EQ(menus[0].items[6].text, "");  // a separator
  ASSERT_FALSE(automation().empty());
  EXPECT_EQ(automation().back().index, 3);
  // Position 9 is note 8, since the separator at position 6 is not counted: 8/17 = 0.470588.
  EXPECT_FLOAT_EQ(automation().back().opt, 8 * 0.05882353f);
  EXPECT_NEAR(plugin.getParameter(PARAM_SPEED), 0.470588f, 1e-6);
  EXPECT_EQ(fieldText(speedField.tag), "1/4 T");
}

TEST_F(EditorSession, DraggingTheDisplaySetsDepth) {
  open();
  std::vector<std::string> events;
  plugin.host.onCall = [&events](const HostCall& call) {
    if (call.code == HOST_BEGIN_EDIT) events.push_back("begin " + std::to_string(call.index));
    if (call.code == HOST_AUTOMATE) events.push_back("automate " + std::to_string(call.index));
    if (call.code == HOST_END_EDIT) events.push_back("end " + std::to_string(call.index));
  };
  // Scripted input is in screen coordinates while pressMouse() takes the frame's own, so the
  // script needs the frame's origin.
  POINT origin = headless::clientToScreen(frameWindow(), 0, 0);
  // Scripted before the press, which runs the whole drag before it returns.
  headless::scriptInput({{origin.x + 100, origin.y + 45, MouseLeft},
                         {origin.x + 100, origin.y + 65, MouseLeft},
                         {origin.x + 100, origin.y + 0, MouseLeft}});
  headless::pressMouse(frameWindow(), 100, 45);
  // A begin, at least one automation and an end; front() and back() also need a list that is not
  // empty.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front(), "begin 1");
  EXPECT_EQ(events.back(), "end 1");
  EXPECT_EQ(plugin.getParameter(PARAM_DEPTH), 1.0f);  // above the display: the top
  auto* display = static_cast<WaveDisplay*>(control(waveDisplay.tag));
  EXPECT_EQ(display->getCurveScale(), 1.0f);
  EXPECT_EQ(control(depthKnob.tag)->getValue(), 1.0f);
}

TEST_F(EditorSession, AHostsAnswerToAChangeIsShown) {
  // The host answers the editor's automation by setting a value of its own
  // while the editor's change is still on its way; the controls show the
  // host's value, not the one the editor sent.
  open();
  float limit = 1.0f;
  // -1 matches no parameter, so the host limits nothing until a test step picks one.
  int32_t limited = -1;
  plugin.host.onCall = [&](const HostCall& call) {
    // Runs inside the editor's own automation call, so setParameter() re-enters the effect before
    // the control's change is finished. For Depth, the drag to the top sends 1.0, above 0.5, and
    // the host puts back 0.5.
    if (call.code == HOST_AUTOMATE && call.index == limited && call.opt > limit)
      plugin.setParameter(call.index, limit);
  };
  auto* display = static_cast<WaveDisplay*>(control(waveDisplay.tag));

  limited = PARAM_DEPTH;
  limit = 0.5f;
  POINT origin = headless::clientToScreen(frameWindow(), 0, 0);
  headless::scriptInput({{origin.x + 100, origin.y + 0, MouseLeft}});
  headless::pressMouse(frameWindow(), 100, 45);
  EXPECT_EQ(plugin.getParameter(PARAM_DEPTH), 0.5f);
  EXPECT_EQ(control(depthKnob.tag)->getValue(), 0.5f);
  EXPECT_EQ(fieldText(depthField.tag), "50%");
  EXPECT_EQ(display->getCurveScale(), 0.5f);

  limited = PARAM_WAVEFORM;
  limit = 0.75f;
  // The triangle sends 1.0 and the host answers 0.75, so the lit button must end up being one that
  // was not clicked.
  const Point triangle = centreOf(shapeButtons[4].rect);
  click(triangle.x, triangle.y);
  EXPECT_EQ(plugin.getParameter(PARAM_WAVEFORM), 0.75f);
  EXPECT_EQ(litShapes(), std::vector<int32_t>{SHAPE_SAW_NEG});
}

TEST_F(EditorSession, HostChangesMoveTheControlsAtTheNextIdle) {
  open();
  headless::Image before = headless::imageOfWindow(frameWindow());
  plugin.setParameter(PARAM_INPUT_LEVEL, 0.0f);  // input fader to the bottom
  plugin.setParameter(PARAM_MONO_STEREO, 1.0f);  // Stereo
  headless::Image unchanged = headless::imageOfWindow(frameWindow());
  EXPECT_EQ(before.pixels, unchanged.pixels);  // nothing drawn before the idle
  plugin.editorIdle();
  headless::Image after = headless::imageOfWindow(frameWindow());
  // Right and bottom are exclusive, as in the drawing rectangles of Windows. One differing pixel
  // is enough.
  auto regionChanged = [&](const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (before.at(x, y) != after.at(x, y)) return true;
    return false;
  };
  EXPECT_TRUE(regionChanged(inputFader.rect));
  EXPECT_TRUE(regionChanged(monoStereoButton.rect));
  EXPECT_TRUE(regionChanged(inputField.rect));   // 0%
  // This compares pictures, so it would also hold if the fader were drawn again with the same
  // look.
  EXPECT_FALSE(regionChanged(mixFader.rect));  // mix untouched
  EXPECT_EQ(fieldText(inputField.tag), "0%");
}

TEST_F(EditorSession, OpeningAndClosingLeavesNothingBehind) {
  // Counted with the host window already there and the editor still closed, which is the state
  // each cycle has to return to.
  int windows = headless::liveWindowCount();
  int objects = headless::liveGdiObjectCount();
  for (int i = 0; i < 20; ++i) {
    open();
    // Even rounds turn Sync off and so close with the note menu outside the frame, odd rounds with
    // it inside; the menu must be released either way.
    plugin.setParameter(PARAM_SYNC, i % 2 ? 1.0f : 0.0f);
    plugin.editorIdle();
    plugin.editorClose();
  }
  EXPECT_EQ(headless::liveWindowCount(), windows);
  EXPECT_EQ(headless::liveGdiObjectCount(), objects);
  // Parameter changes while closed are ignored; the next open reads them.
  plugin.setParameter(PARAM_DEPTH, 0.25f);
  open();
  EXPECT_EQ(fieldText(depthField.tag), "25%");
}

TEST_F(EditorSession, OpeningTwiceRebuildsInTheNewWindow) {
  open();
  HWND second = headless::createTopLevelWindow(400, 300);
  // Counted with the first editor open and the second host window made. An equal count after
  // reopening means the old frame went when the new one came.
  int windows = headless::liveWindowCount();
  ASSERT_EQ(plugin.editorOpen(second), 1);
  EXPECT_EQ(GetParent(frameWindow()), second);
  EXPECT_EQ(headless::liveWindowCount(), windows);
  // Closed before its parent window is destroyed; TearDown() only destroys the first host window.
  plugin.editorClose();
  DestroyWindow(second);
}

TEST_F(EditorSession, ClosedWhileTypingTheTypedTextIsTaken) {
  // The host closes the editor (or the effect, or opens the editor elsewhere)
  // with the keyboard still in the Speed field, whose value also moves the
  // note menu's entry.
  struct Case {
    const char* how;
    std::function<void(PluginInstance&)> close;
  } cases[] = {
      {"editor closed", [](PluginInstance& p) { p.editorClose(); }},
      {"opened in another window",
       [](PluginInstance& p) {
         HWND other = headless::createTopLevelWindow(400, 300);
         p.editorOpen(other);
         p.editorClose();
         DestroyWindow(other);
       }},
      {"effect closed", [](PluginInstance& p) { p.close(); }},
  };
  // 12 Hz as a parameter value: (12 - 0.01) * 0.020004 = 0.23985. The float constants are widened
  // and multiplied as doubles, then rounded once to float.
  const float typed = static_cast<float>((12.0 - static_cast<double>(0.01f)) * static_cast<double>(0.020004f));
  for (const Case& c : cases) {
    // Each case has an instance of its own, because one way of closing ends the effect itself.
    PluginInstance p;
    ASSERT_EQ(p.editorOpen(hostWindow), 1) << c.how;
    // With Sync off the typed "12" is read as Hz; with Sync on it would name no note and give 0.
    p.setParameter(PARAM_SYNC, 0.0f);
    p.editorIdle();
    HWND frame = static_cast<ModulatorEditor*>(p.effect()->getEditorPointer())->getEditorFrame()->getWindow();
    headless::pressMouse(frame, centreOf(speedField.rect).x, centreOf(speedField.rect).y);
    HWND edit = GetFocus();
    ASSERT_NE(edit, frame) << c.how;
    SetWindowTextA(edit, "12");
    // Cleared after typing, so what is counted next was sent by the closing alone; Return is never
    // pressed.
    p.host.clearCalls();
    c.close(p);
    // The record belongs to the host inside the instance, so it can still be read after the effect
    // is closed.
    std::vector<HostCall> automated = p.host.callsOf(HOST_AUTOMATE);
    // Exactly one: the text must be neither lost nor sent again as the edit window and the editor
    // go.
    ASSERT_EQ(automated.size(), 1u) << c.how;
    EXPECT_EQ(automated[0].index, 3) << c.how;
    EXPECT_FLOAT_EQ(automated[0].opt, typed) << c.how;
  }
}

TEST(EditorLifetime, ClosingTheEffectWithTheEditorOpen) {
  HWND host = headless::createTopLevelWindow(400, 300);
  int windows = headless::liveWindowCount();
  {
    PluginInstance plugin;
    ASSERT_EQ(plugin.editorOpen(host), 1);
    // An open editor adds a single window to the host's, its frame, as long as no field is being
    // edited.
    EXPECT_EQ(headless::liveWindowCount(), windows + 1);
    EXPECT_EQ(plugin.close(), 1);
  }
  EXPECT_EQ(headless::liveWindowCount(), windows);
  DestroyWindow(host);
}

TEST(EditorLifetime, RequestsAfterTheHostDestroyedItsWindow) {
  HWND host = headless::createTopLevelWindow(400, 300);
  PluginInstance plugin;
  ASSERT_EQ(plugin.editorOpen(host), 1);
  // Destroying a window destroys its children too, so the editor's frame is gone without the
  // editor having been closed.
  DestroyWindow(host);
  plugin.setParameter(PARAM_DEPTH, 0.5f);
  plugin.editorIdle();
  // A wheel turn as the host sends it. Its result is left unchecked; what counts is that the
  // requests return and close() still answers 1.
  plugin.dispatch(REQ_VENDOR_SPECIFIC, fourCharCode("nvHo"), fourCharCode("Whee"), nullptr, 1.0f);
  plugin.editorClose();
  plugin.editorIdle();
  EXPECT_EQ(plugin.close(), 1);
}

TEST_F(EditorSession, TheLogoShowsTheSplashUntilTheNextClick) {
  open();
  click(centreOf(splash.rect).x, centreOf(splash.rect).y);
  EditorFrame* frame = editor()->getEditorFrame();
  // The splash is the frame's modal view, which is how a click anywhere reaches it instead of the
  // control underneath.
  ASSERT_NE(frame->getModalView(), nullptr);
  pumpPaint();
  plugin.editorIdle();
  headless::Image shown = headless::imageOfWindow(frameWindow());
  // While shown, the controls take no clicks.
  click(centreOf(shapeButtons[0].rect).x, centreOf(shapeButtons[0].rect).y);
  EXPECT_TRUE(automation().empty());
  EXPECT_EQ(frame->getModalView(), nullptr);
  EXPECT_EQ(litShapes(), std::vector<int32_t>{SHAPE_SAW_POS});
  pumpPaint();
  plugin.editorIdle();
  headless::Image hidden = headless::imageOfWindow(frameWindow());
  // Compared after a paint and an idle on both sides, so the difference is the splash itself and
  // not drawing still pending.
  EXPECT_NE(shown.pixels, hidden.pixels);
}

TEST_F(EditorSession, TheHostsWheelTurnsTheKnobUnderThePointer) {
  open();
  // Sync is off so that Speed moves in plain steps of the knob, one turn adding 1/18: 0.5 becomes
  // 0.555556.
  plugin.setParameter(PARAM_SYNC, 0.0f);
  plugin.setParameter(PARAM_SPEED, 0.5f);
  plugin.host.clearCalls();
  POINT overSpeed = headless::clientToScreen(frameWindow(), centreOf(speedKnob.rect).x, centreOf(speedKnob.rect).y);
  // The wheel request carries only a distance, so the pointer's screen position decides which
  // control turns.
  headless::setPointer(overSpeed.x, overSpeed.y);
  EXPECT_EQ(plugin.dispatch(REQ_VENDOR_SPECIFIC, fourCharCode("nvHo"), fourCharCode("Whee"), nullptr, 1.0f), 1);
  ASSERT_EQ(automation().size(), 1u);
  EXPECT_EQ(automation()[0].index, 3);
  EXPECT_NEAR(plugin.getParameter(PARAM_SPEED), 0.5f + 0.0555556f, 1e-6);
  // Over no control the turn is not taken.
  POINT overNothing = headless::clientToScreen(frameWindow(), 5, 205);
  headless::setPointer(overNothing.x, overNothing.y);
  // 0 tells the host that the turn was not used, where the turn over the knob returned 1.
  EXPECT_EQ(plugin.dispatch(REQ_VENDOR_SPECIFIC, fourCharCode("nvHo"), fourCharCode("Whee"), nullptr, 1.0f), 0);
}
