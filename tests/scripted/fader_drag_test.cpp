// Fader gestures with scripted input: the value a press sets, clamping
// above and below the track, fine adjustment with Shift, the reset chord,
// a grab that must hit the handle, the wheel, and the edit gestures around
// a drag.
#include "editor/editor_layout.h"
#include "platform/headless/testing.h"
#include "tests/support/control_harness.h"
#include "tests/support/scripted_drag.h"
#include "tests/support/solid_picture.h"
#include "widgets/resource_bitmap.h"
#include "widgets/vertical_fader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
constexpr int handleNumber = 9103;
constexpr int trackNumber = 9102;

// The editor's Input Level fader: a 26 x 128 track and a 22 x 9 handle
// travelling 119 rows, larger values higher up. Points are relative to the
// track's top-left.
const editorLayout::Place& place = editorLayout::inputFader;
const Rect& trackBounds = place.rect;

struct Step {
  int y;
  unsigned bits;
};

class FaderDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace editorLayout;
    headless::registerBitmapResource(handleNumber, solidPicture(handleWidth, handleHeight, 0xFF0000));
    headless::registerBitmapResource(trackNumber, solidPicture(trackWidth, trackHeight, 0x404040));
    ResourceBitmap* handle = new ResourceBitmap(handleNumber);
    ResourceBitmap* track = new ResourceBitmap(trackNumber);
    fader = h.add(new VerticalFader(trackBounds, &h.listener, place.tag, handleTopmost(trackBounds),
                                    handleLowest(trackBounds), handle, track, Point(0, 0), FaderDragsValueUp));
    handle->release();
    track->release();
    h.settle();
  }
  void TearDown() override { headless::unregisterBitmapResources(); }

  // Presses at (x, y); the pointer keeps to column x through the steps.
  void drag(int x, int y, unsigned bits, const std::vector<Step>& steps) {
    std::vector<DragStep> path;
    for (const Step& s : steps) path.push_back(DragStep{x, s.y, s.bits});
    scriptedDrag(h, trackBounds, Point(x, y), bits, path);
  }
  void start(float value) { startFrom(h, fader, value); }

  ControlHarness h;
  VerticalFader* fader = nullptr;
};
}  // namespace

TEST_F(FaderDrag, APressPutsTheHandleUnderThePointerWithinTheTrack) {
  struct Case {
    int pressY;
    int movedY;  // where the pointer goes while held; the press point if 0
    float expected;
  };
  // The pointer rests on the handle's row 3 (half its height less one).
  const Case cases[] = {
      {3, 0, 1.0f},
      {122, 0, 0.0f},
      {62, 0, 1.0f - 59.0f / 119.0f},
      {62, -20, 1.0f},  // above the track
      {62, 140, 0.0f},  // below it
  };
  for (const Case& c : cases) {
    start(0.3f);
    int y = c.movedY ? c.movedY : c.pressY;
    drag(13, c.pressY, MouseLeft, {{c.pressY, MouseLeft}, {y, MouseLeft}, {y, MouseLeft}});
    EXPECT_NEAR(fader->getValue(), c.expected, 1e-6) << c.pressY << " " << c.movedY;
    EXPECT_EQ(h.events.front(), "begin 4");
    EXPECT_EQ(h.events.back(), "end 4");
  }
}

TEST_F(FaderDrag, ADragFollowsThePointerAndTheLastPassEndsIt) {
  start(0.0f);
  drag(13, 122, MouseLeft, {{122, MouseLeft}, {62, MouseLeft}, {3, MouseLeft}, {3, MouseLeft}});
  expectValues(h.listener.values(), {1.0f - 59.0f / 119.0f, 1.0f}, "drag up", 1e-5f);
  EXPECT_EQ(h.events.front(), "begin 4");
  EXPECT_EQ(h.events.back(), "end 4");
}

TEST_F(FaderDrag, ShiftMovesATenthAsFarWithoutJumping) {
  const float atPress = 1.0f - 59.0f / 119.0f;  // the value under row 62
  // Held from the start: fine motion from the value before the press.
  start(0.5f);
  drag(13, 62, MouseLeft | ModifierShift,
       {{62, MouseLeft | ModifierShift}, {-57, MouseLeft | ModifierShift}, {-57, MouseLeft | ModifierShift}});
  std::vector<float> held = h.listener.values();
  ASSERT_EQ(held.size(), 2u);
  EXPECT_NEAR(held[0], 0.5f + (atPress - 0.5f) / 10, 1e-6);
  EXPECT_NEAR(held[1] - held[0], 0.1f, 1e-6);  // 119 pixels, a tenth of the range

  // Pressed during the drag: the handle stays, then moves a tenth as far;
  // let go, it catches up with the pointer.
  start(0.5f);
  drag(13, 62, MouseLeft,
       {{62, MouseLeft}, {62, MouseLeft | ModifierShift}, {12, MouseLeft | ModifierShift},
        {12, MouseLeft | ModifierShift}, {12, MouseLeft}, {12, MouseLeft}});
  const float at12 = 1.0f - 9.0f / 119.0f;
  expectValues(h.listener.values(), {atPress, atPress + (at12 - atPress) / 10, at12}, "mid-drag", 1e-5f);
}

TEST_F(FaderDrag, ControlClickResetsWithoutAnEditAndControlShiftDrags) {
  start(0.2f);
  drag(13, 3, MouseLeft | ModifierControl, {{3, MouseLeft | ModifierControl}});
  EXPECT_FLOAT_EQ(fader->getValue(), 0.5f);
  EXPECT_EQ(h.events, std::vector<std::string>{"change"});

  start(0.2f);
  drag(13, 3, MouseLeft | ModifierControl | ModifierShift, {{3, MouseLeft | ModifierControl | ModifierShift}});
  EXPECT_NEAR(fader->getValue(), 0.2f + (1.0f - 0.2f) / 10, 1e-6);
  EXPECT_EQ(h.events, (std::vector<std::string>{"begin 4", "change", "end 4"}));
}

TEST_F(FaderDrag, WithoutFreeClickAPressMustHitTheHandle) {
  fader->setFreeClick(false);
  struct Case {
    int x, y;
    bool grabs;
  };
  // Value 0.5 draws the handle's top edge at row 59; its hit area is
  // x 0..22, rows 59..68, edges included.
  const Case cases[] = {
      {0, 59, true}, {22, 68, true}, {11, 63, true},
      {23, 63, false}, {11, 58, false}, {11, 69, false}, {11, 90, false},
  };
  for (const Case& c : cases) {
    start(0.5f);
    // The handle keeps its offset to the pointer: 59 pixels up is the top.
    drag(c.x, c.y, MouseLeft, {{c.y, MouseLeft}, {c.y - 59, MouseLeft}, {c.y - 59, MouseLeft}});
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
      {1.0f, ModifierShift, static_cast<float>(0.5 + static_cast<double>(0.1f) * static_cast<double>(0.1f))},
      {-3.0f, 0, static_cast<float>(0.5 - 3.0 * static_cast<double>(0.1f))},
      {6.0f, 0, 1.0f},
      {-6.0f, 0, 0.0f},
  };
  POINT over = headless::clientToScreen(h.window(), trackBounds.left + 13, trackBounds.top + 40);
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
  const Case cases[] = {{1.0f, 0}, {0.0f, 119}, {0.5f, 59}, {1.5f, 0}, {-0.5f, 119}};
  const int left = trackBounds.left, top = trackBounds.top;
  for (const Case& c : cases) {
    start(c.value);  // drawn by the idle pass
    headless::Image shown = headless::imageOfWindow(h.window());
    ASSERT_GE(shown.height, trackBounds.bottom);
    for (int y = 0; y < 128; ++y) {
      bool handle = y >= c.firstRow && y < c.firstRow + 9;
      EXPECT_EQ(shown.at(left + 5, top + y), handle ? 0xFF0000u : 0x404040u) << c.value << " row " << y;
    }
    EXPECT_EQ(shown.at(left + 22, top + c.firstRow), 0x404040u);  // 22 wide: x 0..21
  }
}
