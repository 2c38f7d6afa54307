// The two-state button in a frame: which half of its picture shows for a
// value, what a click makes of a value, and that every click is told.
#include "tests/support/headless_frame.h"
#include "tests/support/recording_listener.h"
#include "widgets/toggle_button.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int32_t buttonPicture = 9001;
constexpr uint32_t offColor = 0xC00000, onColor = 0x0000C0;
const Rect buttonRect(10, 20, 44, 33);  // 34 x 13, like the editor's buttons

class ToggleButtonTest : public HeadlessFrame {
 protected:
  void SetUp() override {
    HeadlessFrame::SetUp();
    headless::Image picture = solidPicture(34, 26, offColor, onColor);
    // Only the upper half, shown for zero, gets the white pixel. It lies away from the middle that
    // shown() samples, so the colour checks do not meet it.
    picture.pixels[1 * 34 + 1] = 0xFFFFFF;  // see-through when transparent
    headless::registerBitmapResource(buttonPicture, picture);
    ResourceBitmap* bitmap = new ResourceBitmap(buttonPicture);
    button = new ToggleButton(buttonRect, &listener, 7, bitmap);
    bitmap->release();
    frame->addView(button);
    paint();
  }
  // The colour at the middle of the button's window pixels.
  uint32_t shown() { return pixel(buttonRect.left + 17, buttonRect.top + 6); }

  RecordingListener listener;
  ToggleButton* button = nullptr;
};

}  // namespace

TEST_F(ToggleButtonTest, TheUpperHalfShowsForZeroOnlyAndTheLowerForAnythingElse) {
  struct Case {
    float value;
    uint32_t color;
  };
  // The list ends by going back to zero after a non-zero value, so the upper half must also
  // return. Negative zero compares equal to zero and shows the upper half.
  const Case cases[] = {{0.0f, offColor}, {1.0f, onColor}, {0.5f, onColor}, {-0.0f, offColor},
                        {2.7f, onColor},  {0.0f, offColor}};
  for (const Case& c : cases) {
    button->setValue(c.value);
    frame->redrawView(button);
    EXPECT_EQ(shown(), c.color) << c.value;
    // `bottom` is exclusive, so this is the first pixel below the button. Painting the whole
    // 26-row picture instead of one half would colour it.
    EXPECT_EQ(pixel(buttonRect.left + 17, buttonRect.bottom), backgroundColor)
        << "the button covers its bounds only";
    EXPECT_FALSE(button->isDirty());
  }
}

TEST_F(ToggleButtonTest, AClickSwitchesByTheTruncatedValueAndTellsTheListenerOnce) {
  struct Case {
    float before;
    float after;
  };
  // The click looks at the value cut to an integer, unlike the drawing: 0.5 shows the lower half
  // but counts as 0 and becomes 1, while 2.7 counts as 2 and becomes 0. Values with no integer
  // form, NAN and INFINITY, go to 0 as well.
  const Case cases[] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {0.5f, 1.0f},      {2.7f, 0.0f},
                        {-0.5f, 1.0f}, {NAN, 0.0f},  {INFINITY, 0.0f}};
  for (const Case& c : cases) {
    button->setValue(c.before);
    // Cleared after the value is set, so that only what the click reports is counted.
    listener.changes.clear();
    click(buttonRect.left + 3, buttonRect.top + 3);
    EXPECT_EQ(button->getValue(), c.after) << c.before;
    ASSERT_EQ(listener.changes.size(), 1u) << c.before;
    EXPECT_EQ(listener.changes[0].tag, 7);
    EXPECT_EQ(listener.changes[0].value, c.after);
    EXPECT_TRUE(listener.changes[0].withCanvas);
    // Nothing is repainted between the click and this look at the window, so the click itself must
    // have drawn the new half.
    EXPECT_EQ(shown(), c.after == 0.0f ? offColor : onColor) << "drawn at once";
  }
}

TEST_F(ToggleButtonTest, AListenerThatPutsTheOldValueBackIsStillToldOncePerClick) {
  // Runs inside the notification. Each click therefore starts at 1, switches to 0, is reported and
  // is set back to 1, so a report that depended on the final value having changed would be missed.
  listener.then = [](ControlBase* control) { control->setValue(1.0f); };
  button->setValue(1.0f);
  for (int i = 0; i < 3; ++i) click(buttonRect.left + 3, buttonRect.top + 3);
  EXPECT_EQ(listener.changes.size(), 3u);
  EXPECT_EQ(button->getValue(), 1.0f);
}

TEST_F(ToggleButtonTest, OtherButtonsAndDisabledButtonsChangeNothing) {
  click(buttonRect.left + 3, buttonRect.top + 3, MouseRight);
  click(buttonRect.left + 3, buttonRect.top + 3, MouseMiddle);
  button->setMouseEnabled(false);
  click(buttonRect.left + 3, buttonRect.top + 3);
  // The button starts at zero, and a single accepted click would have made it 1.
  EXPECT_EQ(button->getValue(), 0.0f);
  EXPECT_TRUE(listener.changes.empty());
}

TEST_F(ToggleButtonTest, ATransparentButtonShowsWhatLiesBelowItsWhitePixels) {
  frame->redrawView(button);
  EXPECT_EQ(pixel(buttonRect.left + 1, buttonRect.top + 1), 0xFFFFFFu);
  button->setTransparent(true);
  // The white pixel of the first drawing is still in the window, so the background has to be
  // painted again before it can show through. That is why no single view is passed here.
  frame->redrawView(nullptr);
  EXPECT_EQ(pixel(buttonRect.left + 1, buttonRect.top + 1), backgroundColor);
  EXPECT_EQ(shown(), offColor);
}
