// The splash view as the editor places it over its logo: a click shows the
// picture with its text over the whole window and takes over the mouse; the
// next click, anywhere, hides it and the frame repaints everything.
#include "editor/editor_layout.h"
#include "tests/support/headless_frame.h"
#include "tests/support/recording_listener.h"
#include "widgets/canvas.h"
#include "widgets/text_splash_view.h"
#include "widgets/toggle_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int32_t splashPicture = 9102, buttonPicture = 9103;
constexpr uint32_t splashColor = 0x101030, buttonOff = 0xC00000, buttonOn = 0x00C000;
const Rect& logo = editorLayout::splash.rect;
const Rect& whole = editorLayout::splashShownRect;
const Rect& textLine = editorLayout::splashTextLine;
const Point inLogo = editorLayout::centreOf(logo);
// 34 x 13, the size of one half of the button's 34 x 26 picture.
const Rect buttonRect(200, 100, 234, 113);

class SplashViewTest : public HeadlessFrame {
 protected:
  void SetUp() override {
    HeadlessFrame::SetUp();
    // Both halves get the same colour, so any pixel that differs while the splash is shown must
    // come from its text.
    headless::registerBitmapResource(splashPicture,
                                     solidPicture(whole.width(), whole.height(), splashColor, splashColor));
    headless::registerBitmapResource(buttonPicture, solidPicture(34, 26, buttonOff, buttonOn));
    ResourceBitmap* b = new ResourceBitmap(buttonPicture);
    button = new ToggleButton(buttonRect, &buttonListener, 3, b);
    // Drops only the reference held here. The button goes on drawing the bitmap and keeps its own,
    // so the test has nothing left to free.
    b->release();
    frame->addView(button);
    ResourceBitmap* s = new ResourceBitmap(splashPicture);
    splash = new TextSplashView(logo, &splashListener, editorLayout::splash.tag, s, whole, Point(0, 0),
                                editorLayout::splashTextOrigin,
                                "Version 1.1.1");
    s->release();
    splash->textColor = ColorWhite;
    frame->addView(splash);
    paint();
  }

  // Rows of the window that hold a pixel of some other colour than the
  // picture's, inside the window.
  std::vector<int> rowsNotOf(uint32_t color) {
    // One snapshot serves the whole scan, so all rows describe the same moment.
    headless::Image image = headless::imageOfWindow(frame->getWindow());
    std::vector<int> rows;
    for (int y = 0; y < whole.bottom; ++y)
      for (int x = 0; x < whole.right; ++x)
        if (image.at(x, y) != color) {
          // One differing pixel is enough. Leaving the inner loop lists a row at most once and in
          // rising order, so front() is the topmost row and back() the lowest.
          rows.push_back(y);
          break;
        }
    return rows;
  }
  bool sameBounds(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }

  // Separate listeners show which control a click reached, which matters when the splash covers
  // the button.
  RecordingListener splashListener, buttonListener;
  ToggleButton* button = nullptr;
  TextSplashView* splash = nullptr;
};

}  // namespace

TEST_F(SplashViewTest, AClickOnTheLogoShowsThePictureOverEverythingWithItsText) {
  EXPECT_EQ(pixel(inLogo.x, inLogo.y), backgroundColor) << "hidden, the click area shows what lies below";
  click(inLogo.x, inLogo.y);
  EXPECT_EQ(splash->getValue(), 1.0f);
  EXPECT_EQ(frame->getModalView(), splash);
  // The view itself grows to the shown rectangle and is not merely painting outside its bounds.
  EXPECT_TRUE(sameBounds(splash->bounds, whole));
  ASSERT_EQ(splashListener.changes.size(), 1u);
  EXPECT_EQ(splashListener.changes[0].tag, editorLayout::splash.tag);

  EXPECT_EQ(pixel(0, 0), splashColor);
  // The far corner of a 320 x 213 window; together with (0, 0) it shows that the picture reaches
  // both ends.
  EXPECT_EQ(pixel(319, 212), splashColor);
  EXPECT_EQ(pixel(buttonRect.left + 17, buttonRect.top + 6), splashColor) << "over the button too";
  std::vector<int> text = rowsNotOf(splashColor);
  ASSERT_FALSE(text.empty()) << "the version text";
  EXPECT_GE(text.front(), textLine.top);
  EXPECT_LT(text.back(), textLine.bottom);
  // Centred: as much room on the left of the text as on the right, and
  // written in the text colour.
  headless::Image image = headless::imageOfWindow(frame->getWindow());
  // Starting from the opposite extremes lets the first text pixel found set both limits.
  int first = whole.right, last = -1;
  uint32_t brightest = 0;
  for (int y : text)
    for (int x = 0; x < whole.right; ++x)
      if (image.at(x, y) != splashColor) {
        // Only the low byte, blue, is looked at. The picture has 0x30 there and white text 0xFF,
        // so a maximum above 0xC0 means that some pixel is close to the full text colour even if
        // the edges are blended.
        brightest = std::max(brightest, image.at(x, y) & 0xFF);
        first = std::min(first, x);
        last = std::max(last, x);
      }
  // `first` is the number of free columns on the left and 319 - last the number on the right. Text
  // from 100 to 219 leaves 100 on each side; two pixels of difference are allowed for rounding and
  // glyph shape.
  EXPECT_LE(std::abs(first - (319 - last)), 2) << first << " " << last;
  EXPECT_GT(brightest, 0xC0u);
}

TEST_F(SplashViewTest, WhileShownNoOtherControlReactsAndTheNextClickAnywhereHidesIt) {
  click(inLogo.x, inLogo.y);
  // The opening click was reported too, so it is cleared to let the later count cover the closing
  // click alone.
  splashListener.changes.clear();
  button->setValue(1.0f);  // a change that idle would draw
  frame->idle();
  EXPECT_EQ(pixel(buttonRect.left + 17, buttonRect.top + 6), splashColor)
      << "idle draws only the modal view";

  click(buttonRect.left + 5, buttonRect.top + 5);
  EXPECT_TRUE(buttonListener.changes.empty()) << "the click does not reach the button";
  // Still the value set in code above: had the click reached the button, it would have switched to
  // zero.
  EXPECT_EQ(button->getValue(), 1.0f);
  EXPECT_EQ(splash->getValue(), 0.0f);
  EXPECT_EQ(frame->getModalView(), nullptr);
  EXPECT_TRUE(sameBounds(splash->bounds, logo));
  ASSERT_EQ(splashListener.changes.size(), 1u);
  EXPECT_EQ(splashListener.changes[0].tag, editorLayout::splash.tag);

  EXPECT_EQ(pixel(0, 0), backgroundColor) << "the frame has painted over the picture";
  EXPECT_EQ(pixel(inLogo.x, inLogo.y), backgroundColor);
  // The button was changed while covered, and that change was held back from the screen. The full
  // repaint has to show its new state, not the one drawn before the splash opened.
  EXPECT_EQ(pixel(buttonRect.left + 17, buttonRect.top + 6), buttonOn);
  // The button spans rows 100 up to but not including 113, so thirteen rows are expected and any
  // remnant of the picture would add others.
  EXPECT_EQ(rowsNotOf(backgroundColor), (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107,
                                                          108, 109, 110, 111, 112}))
      << "only the button's rows differ from the background";

  // The button's listener has heard nothing so far, so this click alone must bring its count to
  // one.
  click(buttonRect.left + 5, buttonRect.top + 5);
  EXPECT_EQ(buttonListener.changes.size(), 1u) << "the button works again";
}

TEST_F(SplashViewTest, ARightClickOnTheLogoDoesNothing) {
  click(inLogo.x, inLogo.y, MouseRight);
  EXPECT_EQ(splash->getValue(), 0.0f);
  EXPECT_EQ(frame->getModalView(), nullptr);
  EXPECT_TRUE(splashListener.changes.empty());
  EXPECT_EQ(pixel(0, 0), backgroundColor);
}

TEST_F(SplashViewTest, RefusedByAnotherModalViewItStaysSmallAndLeavesThatViewModal) {
  ViewBase* other = new ViewBase(Rect(300, 200, 310, 210));
  frame->addView(other);
  // A frame keeps one modal view at a time, so with this one in place the request the splash makes
  // on a click is turned down.
  ASSERT_TRUE(frame->setModalView(other));
  // onMouseDown is given no button, so the pressed left button has to be set in the simulated
  // input state.
  headless::setInput(headless::InputState{0, 0, MouseLeft});
  HDC dc = GetDC(frame->getWindow());
  Point where = inLogo;
  {
    Canvas canvas(frame, dc, frame->getWindow());
    // Called directly, because a click sent through the frame would go to the modal view and not
    // to the splash.
    splash->onMouseDown(&canvas, where);
    // The value has already switched to 1 although the modal request failed. The bounds and the
    // listener tell the difference: the view keeps the logo's rectangle and reports no change.
    EXPECT_EQ(splash->getValue(), 1.0f);
    EXPECT_TRUE(splash->isDirty());
    EXPECT_TRUE(sameBounds(splash->bounds, logo));
    EXPECT_TRUE(splashListener.changes.empty());

    splash->onMouseDown(&canvas, where);  // the next click hides it again
  }
  // The canvas draws on this device context, so its block has to end before the context is
  // released.
  ReleaseDC(frame->getWindow(), dc);
  EXPECT_EQ(splash->getValue(), 0.0f);
  EXPECT_TRUE(sameBounds(splash->bounds, logo));
  // Hiding a splash that never became modal must not end the modal state of the view that owns it.
  EXPECT_EQ(frame->getModalView(), other);
}

TEST(TextSplashView, KeepsAtMostTheFirst255CharactersOfItsText) {
  std::string longText(300, 'v');
  TextSplashView* a = new TextSplashView(logo, nullptr, 1, nullptr, whole, Point(0, 0), Point(0, 0),
                                         longText.c_str());
  // 300 characters go in and the first 255 come back, cut without an error.
  EXPECT_EQ(std::string(a->getText()), longText.substr(0, 255));
  TextSplashView* b =
      new TextSplashView(logo, nullptr, 1, nullptr, whole, Point(0, 0), Point(0, 0), nullptr);
  // A null text is accepted and reads back as an empty string, never as a null pointer.
  EXPECT_STREQ(b->getText(), "");
  // These views were not added to a frame, so the test still owns them and releases them itself.
  a->release();
  b->release();
}
