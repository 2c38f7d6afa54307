// Value entries opened by real clicks and typed into: a click (or the second
// of two quick clicks with the double-click style) opens the field, typing
// and Enter commit, and a press on another control commits before that
// control gets it.
#include "editor/editor_layout.h"
#include "platform/headless/testing.h"
#include "tests/support/control_harness.h"
#include "widgets/dot_ring_knob.h"
#include "widgets/value_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {


// The editor's Depth field and Speed knob.
const Rect& fieldBounds = editorLayout::depthField.rect;
const int32_t fieldTag = editorLayout::depthField.tag;
const Rect& knobBounds = editorLayout::speedKnob.rect;

class EntryClick : public ::testing::Test {
 protected:
  ValueEntry* make(int32_t style) {
    auto* e = h.add(new ValueEntry(fieldBounds, &h.listener, fieldTag, "100%", nullptr, style));
    h.settle();
    return e;
  }
  void click(unsigned bits = MouseLeft) {
    const Point centre = editorLayout::centreOf(fieldBounds);
    headless::pressMouse(h.window(), centre.x, centre.y, bits);
  }
  static std::string textOf(const ValueEntry* entry) {
    char buffer[256];
    entry->getText(buffer);
    return buffer;
  }

  ControlHarness h;
};

}  // namespace

TEST_F(EntryClick, AClickOpensTheFieldAndTypingReplacesTheSelectedText) {
  ValueEntry* entry = make(0);
  int gdiObjects = headless::liveGdiObjectCount();
  int windows = headless::liveWindowCount();
  click();
  HWND edit = entry->getEditWindow();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetFocus(), edit);
  UpdateWindow(edit);  // the field's colour request gives the entry a brush
  EXPECT_NE(entry->getEditBrush(), nullptr);
  EXPECT_TRUE(headless::typeText("63"));
  EXPECT_TRUE(headless::pressKey(VK_BACK));
  EXPECT_TRUE(headless::typeText("5%"));
  EXPECT_TRUE(h.listener.changes.empty());  // nothing is taken before Enter
  EXPECT_TRUE(headless::pressKey(VK_RETURN));
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(textOf(entry), "65%");
  EXPECT_EQ(h.listener.changes.size(), 1u);
  // The field, its font and its brush are gone with it.
  EXPECT_EQ(headless::liveGdiObjectCount(), gdiObjects);
  EXPECT_EQ(headless::liveWindowCount(), windows);
  // Escape and Tab do not close the field.
  click();
  edit = entry->getEditWindow();
  headless::pressKey(VK_ESCAPE);
  headless::pressKey(VK_TAB);
  EXPECT_TRUE(IsWindow(edit));
  headless::pressKey(VK_RETURN);
  EXPECT_EQ(textOf(entry), "65%");
  EXPECT_EQ(h.listener.changes.size(), 1u);
}

TEST_F(EntryClick, OnlyALeftPressOnAnEnabledEntryOpensIt) {
  ValueEntry* entry = make(0);
  click(MouseRight);
  EXPECT_EQ(entry->getEditWindow(), nullptr);
  entry->setMouseEnabled(false);
  click();
  EXPECT_EQ(entry->getEditWindow(), nullptr);
  EXPECT_EQ(h.frame->getFocusView(), nullptr);
}

TEST_F(EntryClick, WithTheDoubleClickStyleTheSecondQuickClickOpens) {
  struct Case {
    const char* name;
    uint32_t firstClickAt;       // the tick count at the first click
    std::vector<uint32_t> gaps;  // milliseconds before each click after the first
    int opensAt;                 // the click that opens the field, -1 for none
  };
  // The double-click time is 500 ms; a second click must come sooner. The
  // 32-bit tick counter wraps after 0xFFFFFFFF.
  const uint32_t beforeTheWrap = 0xFFFFFFFFu - 100;
  const Case cases[] = {
      {"one click", 5000, {}, -1},
      {"two quick clicks", 5000, {100}, 1},
      {"just in time", 5000, {499}, 1},
      {"too slow", 5000, {500}, -1},
      {"too slow, then a first click, then a quick one", 5000, {600, 50, 100}, 3},
      {"the first click at tick 0", 0, {100}, 1},
      {"the limit wraps, the second click comes before the wrap", beforeTheWrap, {50}, 1},
      {"both clicks either side of the wrap", beforeTheWrap, {200}, 1},
      {"too slow across the wrap", beforeTheWrap, {600}, -1},
  };
  for (const Case& c : cases) {
    ValueEntry* entry = make(StyleDoubleClickEdit);
    headless::setDoubleClickTime(500);
    headless::setTickCount(c.firstClickAt);
    int opened = -1;
    click();
    if (entry->getEditWindow()) opened = 0;
    for (size_t i = 0; i < c.gaps.size() && opened < 0; ++i) {
      headless::advanceTicks(c.gaps[i]);
      click();
      if (entry->getEditWindow()) opened = static_cast<int>(i) + 1;
    }
    EXPECT_EQ(opened, c.opensAt) << c.name;
    h.frame->removeView(entry, true);
  }
}

TEST_F(EntryClick, APressOnAnotherControlCommitsBeforeThatControlGetsIt) {
  ValueEntry* entry = make(0);
  h.add(new DotRingKnob(knobBounds, &h.listener, editorLayout::speedKnob.tag, nullptr, nullptr, Point(0, 0),
                        ColorBlue, ColorGreen, 12));
  h.settle();
  click();
  headless::typeText("42");
  h.events.clear();
  headless::pressMouse(h.window(), editorLayout::centreOf(knobBounds).x, knobBounds.top);  // the top: value 0.5
  ASSERT_EQ(h.listener.changes.size(), 2u);
  EXPECT_EQ(h.listener.changes[0].tag, fieldTag);
  EXPECT_EQ(h.listener.changes[1].tag, editorLayout::speedKnob.tag);
  EXPECT_EQ(h.events, (std::vector<std::string>{"change", "begin 3", "change", "end 3"}));
  EXPECT_EQ(textOf(entry), "42");
  EXPECT_EQ(entry->getEditWindow(), nullptr);
}

TEST_F(EntryClick, AClickOnTheOpenEntryCommitsAndOpensItAgain) {
  ValueEntry* entry = make(0);
  click();
  headless::typeText("9");
  click();
  EXPECT_EQ(textOf(entry), "9");
  EXPECT_EQ(h.listener.changes.size(), 1u);
  ASSERT_NE(entry->getEditWindow(), nullptr);
  char shown[256];
  GetWindowTextA(entry->getEditWindow(), shown, sizeof shown);
  EXPECT_STREQ(shown, "9");
  headless::pressKey(VK_RETURN);
  EXPECT_EQ(h.listener.changes.size(), 1u);
}
