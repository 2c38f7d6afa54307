// Fader gestures with scripted input: the value a press sets, clamping
// above and below the track, fine adjustment with Shift, the reset chord,
// a grab that must hit the handle, the wheel, and the edit gestures around
// a drag.
#include "platform/headless/testing.h"
#include "tests/support/control_harness.h"
#include "tests/support/solid_picture.h"
#include "widgets/resource_bitmap.h"
#include "widgets/vertical_fader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using headless::InputControl;
using headless::InputLeft;
using headless::InputShift;

constexpr int handleNumber = 9103;
constexpr int trackNumber = 9102;

struct Step {
  int y;
  unsigned bits;
};

// The editor's Input Level fader: track 26 x 128 at (215, 60), a 22 x 9
// handle travelling from y 60 to y 179, larger values higher up.
class FaderDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::registerBitmapResource(handleNumber, solidPicture(22, 9, 0xFF0000));
    headless::registerBitmapResource(trackNumber, solidPicture(26, 128, 0x404040));
    ResourceBitmap* handle = new ResourceBitmap(handleNumber);
    ResourceBitmap* track = new ResourceBitmap(trackNumber);
    fader = h.add(new VerticalFader(Rect(215, 60, 241, 188), &h.listener, 4, 60, 179, handle,
                                    track, Point(0, 0), FaderDragsValueUp));
    handle->release();
    track->release();
    h.settle();
  }
  void TearDown() override { headless::unregisterBitmapResources(); }

  // Presses at (x, y) and holds through the steps, one per pass of the
  // fader's loop; a pass applies the position read in the pass before.
  void drag(int x, int y, unsigned bits, const std::vector<Step>& steps) {
    std::vector<headless::InputState> script;
    for (const Step& s : steps) {
      POINT p = headless::clientToScreen(h.window(), x, s.y);
      script.push_back(headless::InputState{p.x, p.y, s.bits});
    }
    headless::scriptInput(script);
    headless::pressMouse(h.window(), x, y, bits);
  }
  void start(float value) {
    fader->setValue(value);
    h.settle();
    h.listener.changes.clear();
    h.events.clear();
  }

  ControlHarness h;
  VerticalFader* fader = nullptr;
};

void expectValues(const std::vector<float>& actual, const std::vector<float>& expected,
                  const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-5) << what << " #" << i;
}

}  // namespace

TEST_F(FaderDrag, APressPutsTheHandleUnderThePointerWithinTheTrack) {
  struct Case {
    int pressY;
    int movedY;  // where the pointer goes while held; the press point if 0
    float expected;
  };
  // The pointer rests on the handle's row 3 (half its height less one).
  const Case cases[] = {
      {63, 0, 1.0f},
      {182, 0, 0.0f},
      {122, 0, 1.0f - 59.0f / 119.0f},
      {122, 40, 1.0f},   // above the track
      {122, 200, 0.0f},  // below it
  };
  for (const Case& c : cases) {
    start(0.3f);
    int y = c.movedY ? c.movedY : c.pressY;
    drag(228, c.pressY, InputLeft, {{c.pressY, InputLeft}, {y, InputLeft}, {y, InputLeft}});
    EXPECT_NEAR(fader->getValue(), c.expected, 1e-6) << c.pressY << " " << c.movedY;
    EXPECT_EQ(h.events.front(), "begin 4");
    EXPECT_EQ(h.events.back(), "end 4");
  }
}

TEST_F(FaderDrag, ADragFollowsThePointerAndTheLastPassEndsIt) {
  start(0.0f);
  drag(228, 182, InputLeft, {{182, InputLeft}, {122, InputLeft}, {63, InputLeft}, {63, InputLeft}});
  expectValues(h.listener.values(), {1.0f - 59.0f / 119.0f, 1.0f}, "drag up");
  EXPECT_EQ(h.events.front(), "begin 4");
  EXPECT_EQ(h.events.back(), "end 4");
}

TEST_F(FaderDrag, ShiftMovesATenthAsFarWithoutJumping) {
  const float atPress = 1.0f - 59.0f / 119.0f;  // the value under y 122
  // Held from the start: fine motion from the value before the press.
  start(0.5f);
  drag(228, 122, InputLeft | InputShift,
       {{122, InputLeft | InputShift}, {3, InputLeft | InputShift}, {3, InputLeft | InputShift}});
  std::vector<float> held = h.listener.values();
  ASSERT_EQ(held.size(), 2u);
  EXPECT_NEAR(held[0], 0.5f + (atPress - 0.5f) / 10, 1e-6);
  EXPECT_NEAR(held[1] - held[0], 0.1f, 1e-6);  // 119 pixels, a tenth of the range

  // Pressed during the drag: the handle stays, then moves a tenth as far;
  // let go, it catches up with the pointer.
  start(0.5f);
  drag(228, 122, InputLeft,
       {{122, InputLeft}, {122, InputLeft | InputShift}, {72, InputLeft | InputShift},
        {72, InputLeft | InputShift}, {72, InputLeft}, {72, InputLeft}});
  const float at72 = 1.0f - 9.0f / 119.0f;
  expectValues(h.listener.values(), {atPress, atPress + (at72 - atPress) / 10, at72}, "mid-drag");
}

TEST_F(FaderDrag, ControlClickResetsWithoutAnEditAndControlShiftDrags) {
  start(0.2f);
  drag(228, 63, InputLeft | InputControl, {{63, InputLeft | InputControl}});
  EXPECT_FLOAT_EQ(fader->getValue(), 0.5f);
  EXPECT_EQ(h.events, std::vector<std::string>{"change"});

  start(0.2f);
  drag(228, 63, InputLeft | InputControl | InputShift, {{63, InputLeft | InputControl | InputShift}});
  EXPECT_NEAR(fader->getValue(), 0.2f + (1.0f - 0.2f) / 10, 1e-6);
  EXPECT_EQ(h.events, (std::vector<std::string>{"begin 4", "change", "end 4"}));
}

TEST_F(FaderDrag, WithoutFreeClickAPressMustHitTheHandle) {
  fader->setFreeClick(false);
  struct Case {
    int x, y;
    bool grabs;
  };
  // Value 0.5 draws the handle's top edge at y 119; its hit area is
  // x 215..237, y 119..128, edges included.
  const Case cases[] = {
      {215, 119, true}, {237, 128, true}, {226, 123, true},
      {238, 123, false}, {226, 118, false}, {226, 129, false}, {226, 150, false},
  };
  for (const Case& c : cases) {
    start(0.5f);
    // The handle keeps its offset to the pointer: 59 pixels up is the top.
    drag(c.x, c.y, InputLeft, {{c.y, InputLeft}, {c.y - 59, InputLeft}, {c.y - 59, InputLeft}});
    if (c.grabs) {
      EXPECT_NEAR(fader->getValue(), 1.0f, 1e-6) << c.x << "," << c.y;
      EXPECT_EQ(h.events.front(), "begin 4");
    } else {
      EXPECT_FLOAT_EQ(fader->getValue(), 0.5f) << c.x << "," << c.y;
      EXPECT_TRUE(h.events.empty()) << c.x << "," << c.y;
    }
  }
}

TEST_F(FaderDrag, TheWheelStepsTheValueWithinItsRange) {
  struct Case {
    float distance;
    unsigned bits;
    float expected;
  };
  const Case cases[] = {
      {1.0f, 0, static_cast<float>(0.5 + static_cast<double>(0.1f))},
      {1.0f, InputShift, static_cast<float>(0.5 + static_cast<double>(0.1f) * static_cast<double>(0.1f))},
      {-3.0f, 0, static_cast<float>(0.5 - 3.0 * static_cast<double>(0.1f))},
      {6.0f, 0, 1.0f},
      {-6.0f, 0, 0.0f},
  };
  POINT over = headless::clientToScreen(h.window(), 228, 100);
  for (const Case& c : cases) {
    start(0.5f);
    headless::setInput(headless::InputState{over.x, over.y, c.bits});
    EXPECT_TRUE(h.editor->onWheel(c.distance));
    EXPECT_FLOAT_EQ(fader->getValue(), c.expected) << c.distance << " " << c.bits;
    EXPECT_EQ(h.events, std::vector<std::string>{"change"});
  }
}

TEST_F(FaderDrag, TheHandleIsDrawnOnTheRowsOfItsValue) {
  struct Case {
    float value;
    int firstRow;
  };
  const Case cases[] = {{1.0f, 60}, {0.0f, 179}, {0.5f, 119}, {1.5f, 60}, {-0.5f, 179}};
  for (const Case& c : cases) {
    start(c.value);  // drawn by the idle pass
    headless::Image shown = headless::imageOfWindow(h.window());
    ASSERT_GE(shown.height, 188);
    for (int y = 60; y < 188; ++y) {
      bool handle = y >= c.firstRow && y < c.firstRow + 9;
      EXPECT_EQ(shown.at(220, y), handle ? 0xFF0000u : 0x404040u) << c.value << " row " << y;
    }
    EXPECT_EQ(shown.at(237, c.firstRow), 0x404040u);  // 22 wide: x 215..236
  }
}
