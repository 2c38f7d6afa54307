// Dragging the wave display: absolute positions, limits, frozen axes and
// the edit gesture around it.
#include "editor/editor_layout.h"
#include "editor/wave_display.h"
#include "platform/headless/testing.h"
#include "tests/support/control_harness.h"

#include <gtest/gtest.h>

namespace {
// The editor's display; points are relative to its top-left.
const Rect& displayBounds = editorLayout::waveDisplay.rect;
constexpr int left = editorLayout::waveDisplay.rect.left, top = editorLayout::waveDisplay.rect.top;

class WaveDisplayDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    Rect bounds = displayBounds;
    display = harness.add(new WaveDisplay(bounds, &harness.listener, editorLayout::waveDisplay.tag, nullptr, 5));
    display->setEditTags(1, -1);
    harness.settle();
  }
  // A press at (x, y) of the window, then the given states (window points).
  void drag(int x, int y, std::vector<headless::InputState> moves, unsigned bits = MouseLeft) {
    // pressMouse takes window points, while the scripted states are in screen coordinates, so the
    // client origin is added to each state. The vector was passed by value, so the caller's points
    // stay as written.
    POINT origin = headless::clientToScreen(harness.window(), 0, 0);
    for (headless::InputState& s : moves) {
      s.x += origin.x;
      s.y += origin.y;
    }
    // The script is queued before the press because the whole drag runs inside pressMouse: by the
    // time it returns, the gesture has already ended.
    headless::scriptInput(moves);
    headless::pressMouse(harness.window(), x, y, bits);
  }
  ControlHarness harness;
  WaveDisplay* display = nullptr;
};
}  // namespace

TEST_F(WaveDisplayDrag, PositionsAreAbsoluteAndLimited) {
  const unsigned held = MouseLeft;
  // The last state lies below the display, so the height ends at 0 after having been limited to 1
  // above it. The column stays at 50 throughout, giving 50 / 187, about 0.267.
  drag(left + 50, top + 20, {{left + 50, top + 20, held}, {left + 50, 0, held}, {left + 50, 200, held}});
  // First pass: the point clicked; then above the control (1) and below (0).
  ASSERT_GE(harness.listener.changes.size(), 3u);
  EXPECT_EQ(harness.events.front(), "begin 1");
  EXPECT_EQ(harness.events.back(), "end 1");
  EXPECT_EQ(display->getYValue(), 0.0f);
  EXPECT_NEAR(display->getXValue(), 50.0 / 187.0, 1e-6);
}

TEST_F(WaveDisplayDrag, AClickWithoutMovementSetsTheClickedHeight) {
  drag(left + 10, top + 60, {});
  EXPECT_EQ(harness.listener.changes.size(), 1u);
  // Height counts upwards from the bottom edge: 60 rows down a display of 80 gives 1 - 0.75 =
  // 0.25.
  EXPECT_FLOAT_EQ(display->getYValue(), 1.0f - 60.0f / 80.0f);
}

TEST_F(WaveDisplayDrag, ControlFreezesHeightAndAltFreezesWidth) {
  // A plain click first sets the height to 1 - 40 / 80 = 0.5, the value that must survive the
  // moves to rows 5 and 70.
  drag(left + 10, top + 40, {});
  const float y = display->getYValue();
  const unsigned control = MouseLeft | ModifierControl;
  // The modifier is given both in the press and in each scripted state, so the axis is frozen from
  // the first point on.
  drag(left + 100, top + 5, {{left + 100, top + 5, control}, {left + 150, top + 70, control}}, control);
  EXPECT_EQ(display->getYValue(), y);
  EXPECT_NEAR(display->getXValue(), 150.0 / 187.0, 1e-6);
  const float x = display->getXValue();
  const unsigned alt = MouseLeft | ModifierAlt;
  drag(left + 20, top + 20, {{left + 30, top + 0, alt}}, alt);
  EXPECT_EQ(display->getXValue(), x);
  EXPECT_EQ(display->getYValue(), 1.0f);
}

TEST_F(WaveDisplayDrag, NothingWithoutTheLeftButtonOrWhenDisabled) {
  drag(left + 10, top + 40, {}, MouseRight);
  display->setMouseEnabled(false);
  drag(left + 10, top + 40, {});
  // Checked once after both presses: neither may report a value or open an edit gesture.
  EXPECT_TRUE(harness.listener.changes.empty());
  EXPECT_TRUE(harness.events.empty());
}
