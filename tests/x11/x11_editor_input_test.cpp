// The Linux plug-in's editor under real input: the editor's end-to-end
// scenarios played through XTest from a second thread while the host's
// thread runs its loop and sits in the controls' drag and menu loops, the
// wheel as X buttons 4 and 5; and the note menu, which an X display shows
// only as pixels, chosen from by its place and by the keyboard.
#include "editor/editor_layout.h"
#include "host/request_codes.h"
#include "tests/support/editor_scenarios.h"
#include "tests/support/image_difference.h"
#include "tests/x11/x11_editor_session.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>

namespace {
using namespace editorLayout;

class X11EditorScenarios : public ::testing::TestWithParam<EditorScenario> {};

TEST_P(X11EditorScenarios, Scenario) {
  X11Editor x11;
  ASSERT_EQ(x11.openEditor(), "");
  playEditorScenario(x11, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Editor, X11EditorScenarios, ::testing::ValuesIn(editorScenariosOn(OnX11)),
                         [](const testing::TestParamInfo<EditorScenario>& info) { return info.param.name; });

class X11EditorInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(x11.openEditor(), "");
    before = session.settledPicture();
  }

  // Plays the gesture; then the picture after it is taken, and the one
  // before is the one after the last gesture.
  void play(const std::function<bool(EditorUser&)>& gesture) {
    if (!after.pixels().empty()) before = after;
    EXPECT_EQ(session.play(gesture), "") << "the host was told " << told();
    after = session.settledPicture();
  }
  std::string told() const {
    return describe(session.requests({HOST_AUTOMATE, HOST_BEGIN_EDIT, HOST_END_EDIT}));
  }
  void expectChangedOnly(const std::vector<Rect>& areas) {
    const ChangeCheck check = checkChange(before, after, areas);
    EXPECT_TRUE(check.ok()) << check.describe();
  }

  X11Editor x11;
  X11EditorSession& session = x11.session;
  Raster before{0, 0}, after{0, 0};
};
}  // namespace

TEST_F(X11EditorInput, ANoteLengthIsChosenFromThePopupMenuByMouseOrKeyboard) {
  // The fresh effect follows the tempo, so the note menu lies over the
  // Speed field. Its first entry is "1/1" (Speed 0), its second "1/2"
  // (1/17), its last "1/32 D" (Speed 1); the entries between come in rows
  // whose heights the menu decides, so the clicks aim a little inside the
  // menu's ends.
  ASSERT_GT(session.effect().getParameter(PARAM_SYNC), 0.5f);
  enum Choice { LastByClick, FirstByClick, SecondByKeys, NoneByEscape };
  struct Case {
    Choice choice;
    const char* told;
    std::vector<Rect> changed;
  } cases[] = {
      {LastByClick, "automate 3 1.0000", {speedField.rect, speedKnob.rect}},
      {FirstByClick, "automate 3 0.0000", {speedField.rect, speedKnob.rect}},
      {SecondByKeys, "automate 3 0.0588", {speedField.rect, speedKnob.rect}},
      {NoneByEscape, "(none)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "choice " << c.choice);
    session.forgetRequests();
    play([&c](EditorUser& user) {
      const Point field = centreOf(speedField.rect);
      const XWindowId menu = user.openMenuAt(field.x, field.y);
      if (!menu) return false;
      int x = 0, y = 0, width = 0, height = 0;
      if (!user.device().placeOf(menu, x, y, width, height)) return false;
      const int row = height / 40;  // half an entry of twenty
      switch (c.choice) {
        case LastByClick:
        case FirstByClick:
          user.device().moveTo(x + width / 2, c.choice == LastByClick ? y + height - 1 - row : y + row);
          user.device().click(XTestUser::Left);
          break;
        case SecondByKeys:
          for (XKeySymbol key : {XK_Down, XK_Down, XK_Return}) user.device().tapKey(key);
          break;
        case NoneByEscape: user.device().tapKey(XK_Escape); break;
      }
      return user.awaitMenuClosed(menu);
    });
    EXPECT_EQ(told(), c.told);
    expectChangedOnly(c.changed);
  }
}
