// Knob gestures with scripted input: circular drags that hold an end across
// the dead gap, linear drags with fine adjustment, the reset chord, the
// wheel, and the edit gestures and idle passes around a drag.
#include "editor/editor_layout.h"
#include "host/editor_base.h"
#include "platform/headless/testing.h"
#include "tests/support/control_harness.h"
#include "tests/support/scripted_drag.h"
#include "widgets/dot_ring_knob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The editor's Speed knob, 32 x 32.
const Rect& knobBounds = editorLayout::speedKnob.rect;

class KnobDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    knob = h.add(new DotRingKnob(knobBounds, &h.listener, editorLayout::speedKnob.tag, nullptr, nullptr, Point(0, 0),
                                 Color{50, 50, 255, 0}, Color{50, 255, 50, 0}, 12));
    h.settle();
  }
  void TearDown() override { h.editor->setKnobStyle(0); }

  // Presses at a point of the knob and moves through the steps.
  void drag(int x, int y, unsigned bits, const std::vector<DragStep>& steps) {
    scriptedDrag(h, knobBounds, Point(x, y), bits, steps);
  }
  void start(float value) { startFrom(h, knob, value); }

  ControlHarness h;
  DotRingKnob* knob = nullptr;
};
}  // namespace

TEST_F(KnobDrag, CircularDragHoldsAnEndAcrossTheGapUntilThePointerComesBack) {
  struct Case {
    const char* name;
    float from;
    Point press;
    std::vector<DragStep> path;
    std::vector<float> seen;  // what the listener is told, in order
  };
  const Case cases[] = {
      {"clockwise past the maximum",
       0.0f,
       Point(16, 0),  // straight up: half way
       {{32, 16, MouseLeft},    // 5/6
        {26, 28, MouseLeft},    // in the gap, just past the end
        {17, 31, MouseLeft},    // still the end's half of the gap
        {15, 31, MouseLeft},    // the start's half: would be the minimum
        {0, 16, MouseLeft},     // 1/6, too far from the end to come back
        {32, 16, MouseLeft}},   // back near the end: 5/6
       {0.5f, 5.0f / 6, 1.0f, 5.0f / 6}},
      {"counter-clockwise past the minimum",
       0.5f,
       Point(0, 16),  // 1/6
       {{6, 28, MouseLeft},    // in the gap, just before the start
        {17, 31, MouseLeft},   // the end's half: would be the maximum
        {32, 16, MouseLeft},   // 5/6, too far
        {0, 0, MouseLeft}},    // 1/3: back
       {1.0f / 6, 0.0f, 1.0f / 3}},
  };
  for (const Case& c : cases) {
    start(c.from);
    drag(c.press.x, c.press.y, MouseLeft, c.path);
    expectValues(h.listener.values(), c.seen, c.name, 1e-6f);
    EXPECT_EQ(h.events.front(), "begin 3") << c.name;
    EXPECT_EQ(h.events.back(), "end 3") << c.name;
  }
}

TEST_F(KnobDrag, LinearDragMovesTheValueByTheDistanceRightAndUp) {
  struct Case {
    const char* name;
    int32_t style;
    unsigned bits;
    Point press;
    std::vector<Point> path;  // relative to the press
    float expected;
  };
  const Point centre(16, 16);
  const Case cases[] = {
      {"200 pixels right", 2, MouseLeft, centre, {{100, 0}, {200, 0}}, 1.0f},
      {"100 pixels up", 2, MouseLeft, centre, {{0, -100}}, 0.5f},
      {"right and up add up", 2, MouseLeft, centre, {{50, -50}}, 0.5f},
      {"down and left lower it", 2, MouseLeft, centre, {{100, 0}, {60, 20}}, 0.2f},
      {"held at the maximum", 2, MouseLeft, centre, {{250, 0}}, 1.0f},
      {"held at the minimum", 2, MouseLeft, centre, {{-50, 0}}, 0.0f},
      {"Shift: 300 pixels for the range", 2, MouseLeft | ModifierShift, centre, {{150, 0}}, 0.5f},
      {"Shift: 300 pixels reach the maximum", 2, MouseLeft | ModifierShift, centre, {{300, 0}}, 1.0f},
      {"Alt makes the circular style linear", 0, MouseLeft | ModifierAlt, centre, {{100, 0}}, 0.5f},
      {"without moving a linear click changes nothing", 2, MouseLeft, Point(16, 0), {}, 0.0f},
      {"Alt makes the linear style circular", 2, MouseLeft | ModifierAlt, Point(16, 0), {}, 0.5f},
  };
  for (const Case& c : cases) {
    h.editor->setKnobStyle(c.style);
    start(0.0f);
    std::vector<DragStep> steps;
    for (const Point& p : c.path) steps.push_back(DragStep{c.press.x + p.x, c.press.y + p.y, c.bits});
    drag(c.press.x, c.press.y, c.bits, steps);
    EXPECT_NEAR(knob->getValue(), c.expected, 1e-6) << c.name;
  }
}

TEST_F(KnobDrag, ShiftPressedDuringALinearDragDoesNotMoveTheValue) {
  h.editor->setKnobStyle(2);
  start(0.0f);
  // The Shift state of a pass goes with the position read in the pass before.
  drag(16, 16, MouseLeft,
       {{116, 16, MouseLeft}, {116, 16, MouseLeft | ModifierShift}, {146, 16, MouseLeft | ModifierShift}});
  // 100 pixels at 1/200 each, then 30 at 1/300 each from where it was.
  expectValues(h.listener.values(), {0.5f, 0.6f}, "shift mid-drag", 1e-6f);
}

TEST_F(KnobDrag, ControlClickResetsWithoutAnEditAndControlShiftDrags) {
  struct Case {
    const char* name;
    float from;
    unsigned bits;
    float expected;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"Control resets to the default", 0.2f, MouseLeft | ModifierControl, 0.5f, {"change"}},
      {"at the default there is nothing to tell", 0.5f, MouseLeft | ModifierControl, 0.5f, {}},
      {"Control + Shift drags", 0.2f, MouseLeft | ModifierControl | ModifierShift, 5.0f / 6,
       {"begin 3", "change", "end 3"}},
      {"the right button does nothing", 0.2f, MouseRight | ModifierControl, 0.2f, {}},
  };
  for (const Case& c : cases) {
    start(c.from);
    drag(32, 16, c.bits, {});
    EXPECT_NEAR(knob->getValue(), c.expected, 1e-6) << c.name;
    EXPECT_EQ(h.events, c.events) << c.name;
  }
}

TEST_F(KnobDrag, TheWheelStepsTheValueWithinItsRange) {
  knob->setWheelStep(0.0555556f);  // the Speed knob's 1/18
  struct Case {
    float distance;
    unsigned bits;
    float expected;
  };
  const Case cases[] = {
      {1.0f, 0, static_cast<float>(0.5 + 1.0 * static_cast<double>(0.0555556f))},
      {1.0f, ModifierShift, static_cast<float>(0.5 + 1.0 * static_cast<double>(0.0555556f) * static_cast<double>(0.1f))},
      {-2.0f, 0, static_cast<float>(0.5 - 2.0 * static_cast<double>(0.0555556f))},
      {100.0f, 0, 1.0f},
      {-100.0f, ModifierShift, 0.0f},
  };
  POINT over = headless::clientToScreen(h.window(), 64, 170);
  for (const Case& c : cases) {
    start(0.5f);
    headless::setInput(headless::InputState{over.x, over.y, c.bits});
    EXPECT_TRUE(h.editor->onWheel(c.distance));
    EXPECT_FLOAT_EQ(knob->getValue(), c.expected) << c.distance << " " << c.bits;
    EXPECT_EQ(h.events, std::vector<std::string>{"change"});  // and no edit gesture
  }
  knob->setMouseEnabled(false);
  start(0.5f);
  EXPECT_FALSE(h.editor->onWheel(1.0f));
  EXPECT_FLOAT_EQ(knob->getValue(), 0.5f);
}

TEST_F(KnobDrag, EveryPassOfTheLoopRunsTheIdlePass) {
  h.editor->setKnobStyle(2);
  start(0.0f);
  std::vector<DragStep> steps;
  for (int i = 1; i <= 30; ++i) steps.push_back(DragStep{16 + i, 16, MouseLeft});
  headless::setTickCount(h.editor->getLastIdleTicks());
  uint32_t before = GetTickCount();
  drag(16, 16, MouseLeft, steps);
  // 31 passes (the last finds the button up), each sleeping 4 ms or pumping.
  EXPECT_EQ(GetTickCount() - before, 31u * 4u);
  EXPECT_GE(h.host.countOf(HOST_IDLE), 1);
  // Redrawn by the idle passes, so the listener hears of every new value.
  EXPECT_EQ(h.listener.changes.size(), 30u);
  EXPECT_NEAR(knob->getValue(), 30.0f / 200, 1e-6);
}
