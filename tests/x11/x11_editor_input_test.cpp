// The Linux plug-in's editor under real input: the XTest extension plays
// the pointer, the buttons, the wheel and the keyboard from a second
// thread while the host's thread runs its loop and sits in the controls'
// drag and menu loops. Each time the host's record of automation and edit
// gestures, the effect's values and the pixels that changed are checked.
#include "editor/editor_layout.h"
#include "host/request_codes.h"
#include "tests/support/image_difference.h"
#include "tests/x11/x11_editor_session.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
using namespace editorLayout;

// A point of a control's rectangle, from its top-left corner.
Point inside(const Rect& r, int x, int y) { return Point(r.left + x, r.top + y); }

class X11EditorInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(session.openEditor(), "");
    // The pointer starts where no control is.
    ASSERT_EQ(session.play([](EditorUser& user) { return user.moveTo(5, 205); }), "");
    session.forgetRequests();
    before = session.settledPicture();
  }

  // Plays the gesture; then the picture after it is taken, and the one
  // before is the one after the last gesture.
  void play(const std::function<bool(EditorUser&)>& gesture) {
    if (!after.pixels().empty()) before = after;
    EXPECT_EQ(session.play(gesture), "") << "the host was told " << told();
    after = session.settledPicture();
  }
  void clickAt(Point p) {
    play([p](EditorUser& user) { return user.click(p.x, p.y); });
  }

  std::string told() const {
    return describe(session.requests({HOST_AUTOMATE, HOST_BEGIN_EDIT, HOST_END_EDIT}));
  }
  void expectChangedOnly(const std::vector<Rect>& areas) {
    const ChangeCheck check = checkChange(before, after, areas);
    EXPECT_TRUE(check.ok()) << check.describe();
  }

  X11EditorSession session;
  Raster before{0, 0}, after{0, 0};
};
}  // namespace

TEST_F(X11EditorInput, DraggingTheDepthKnobTellsTheHostAndRedrawsIt) {
  play([](EditorUser& user) {
    // From straight above the centre (half way) to straight left of it (a
    // sixth), the way round the knob's arc.
    const Point top = inside(depthKnob.rect, 16, 1), left = inside(depthKnob.rect, 1, 16);
    return user.drag(top.x, top.y, left.x, left.y);
  });
  const std::vector<HostRequest> requests =
      session.requests({HOST_AUTOMATE, HOST_BEGIN_EDIT, HOST_END_EDIT});
  ASSERT_GE(requests.size(), 3u) << told();
  EXPECT_EQ(requests.front().code, HOST_BEGIN_EDIT) << told();
  EXPECT_EQ(requests.back().code, HOST_END_EDIT) << told();
  for (size_t i = 1; i + 1 < requests.size(); ++i) {
    EXPECT_EQ(requests[i].code, HOST_AUTOMATE) << told();
    EXPECT_EQ(requests[i].index, PARAM_DEPTH) << told();
  }
  EXPECT_NEAR(requests[requests.size() - 2].opt, 1.0f / 6, 1e-5) << told();
  EXPECT_NEAR(session.effect().getParameter(PARAM_DEPTH), 1.0f / 6, 1e-5);
  // The shape is drawn at the new depth too.
  expectChangedOnly({depthKnob.rect, depthField.rect, waveDisplay.rect});
}

TEST_F(X11EditorInput, ShapeButtonsSelectTheirShape) {
  struct Case {
    int button;
    const char* told;
    std::vector<Rect> changed;
  } cases[] = {
      {2, "(none)", {}},  // the lit one stays lit
      {0, "automate 0 0.0000", {shapeButtons[0].rect, shapeButtons[2].rect, waveDisplay.rect}},
      {4, "automate 0 1.0000", {shapeButtons[4].rect, shapeButtons[0].rect, waveDisplay.rect}},
  };
  // The fresh effect's program, "Bar Ramp Up", has the rising ramp.
  ASSERT_EQ(session.effect().getParameter(PARAM_WAVEFORM), 0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shape button " << c.button);
    session.forgetRequests();
    clickAt(centreOf(shapeButtons[c.button].rect));
    EXPECT_EQ(told(), c.told);
    expectChangedOnly(c.changed);
  }
}

TEST_F(X11EditorInput, TheWheelTurnsTheControlUnderThePointer) {
  struct Case {
    Point at;
    unsigned button;
    const char* told;
    std::vector<Rect> changed;
  } cases[] = {
      // A note length a notch: "1/1" becomes "1/2", then "1/4", then back.
      {centreOf(speedKnob.rect), XTestUser::WheelUp, "automate 3 0.0556", {speedKnob.rect, speedField.rect}},
      {centreOf(speedKnob.rect), XTestUser::WheelUp, "automate 3 0.1111", {speedKnob.rect, speedField.rect}},
      {centreOf(speedKnob.rect), XTestUser::WheelDown, "automate 3 0.0556", {speedKnob.rect, speedField.rect}},
      {inside(inputFader.rect, 13, 60), XTestUser::WheelDown, "automate 4 0.9000", {inputFader.rect, inputField.rect}},
      {Point(5, 205), XTestUser::WheelUp, "(none)", {}},  // over no control
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.button << " at " << c.at.x << "," << c.at.y);
    session.forgetRequests();
    play([&c](EditorUser& user) { return user.wheel(c.at.x, c.at.y, c.button, 1); });
    EXPECT_EQ(told(), c.told);
    expectChangedOnly(c.changed);
  }
}

TEST_F(X11EditorInput, AValueTypedIntoAFieldIsTakenOnEnterOrAClickElsewhere) {
  const Point field = inside(depthField.rect, 14, 5), nowhere(5, 205);
  const std::vector<Rect> depthShown = {depthField.rect, depthKnob.rect, waveDisplay.rect};
  struct Case {
    Point click;
    const char* typed;  // then the keys
    std::vector<XKeySymbol> keys;
    const char* told;
    std::vector<Rect> changed;
  } cases[] = {
      {field, "425", {XK_BackSpace, XK_Return}, "automate 1 0.4200", depthShown},
      // Escape does not close the field: it stays open, holding the text.
      {field, "7", {XK_Escape}, "(none)", {depthField.rect}},
      // A click elsewhere ends the edit and takes the text.
      {nowhere, "", {}, "automate 1 0.0700", depthShown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "click at " << c.click.x << "," << c.click.y << ", typed \""
                                    << c.typed << "\"");
    session.forgetRequests();
    play([&](EditorUser& user) {
      // Each case's click is one of its own, not the second of a double
      // click.
      user.rest(600);
      // Typed while the pointer stays where it clicked, as a user types.
      if (!user.click(c.click.x, c.click.y) || !user.device().type(c.typed)) return false;
      for (XKeySymbol key : c.keys)
        if (!user.device().tapKey(key)) return false;
      return true;
    });
    EXPECT_EQ(told(), c.told);
    expectChangedOnly(c.changed);
  }
  EXPECT_FLOAT_EQ(session.effect().getParameter(PARAM_DEPTH), 0.07f);
}

TEST_F(X11EditorInput, ControlClickResetsAFaderWithoutAnEditGesture) {
  play([](EditorUser& user) {
    const Point p = inside(mixFader.rect, 13, 40);
    if (!user.device().holdKey(XK_Control_L, true)) return false;
    const bool clicked = user.click(p.x, p.y);
    user.device().holdKey(XK_Control_L, false);
    return clicked;
  });
  EXPECT_EQ(told(), "automate 6 0.5000");
  expectChangedOnly({mixFader.rect, mixField.rect});
}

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
      if (!user.waitFor([&] {
            for (XWindowId w : user.device().popupWindows())
              if (w == menu) return false;
            return true;
          })) {
        user.failure = "the menu stayed open";
        return false;
      }
      return true;
    });
    EXPECT_EQ(told(), c.told);
    expectChangedOnly(c.changed);
  }
}
