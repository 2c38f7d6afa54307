// A popup menu on the screen, as every window system shows it: what the
// pointer and the keys do to it, its picture, and that it gives back all
// it drew with.
#include "platform/headless/menu_on_screen.h"
#include "platform/headless/testing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using headless::MenuItem;
using headless::MenuOnScreen;

// Only indices 0 and 3 can be chosen. A choice is told by id, not index, so index 0 gives 1 and
// index 3 gives 3, which leaves 0 free to mean no choice.
const std::vector<MenuItem> items = {
    {0, 1, "One"},
    {MF_SEPARATOR, 0, ""},
    {MF_GRAYED, 2, "Two"},
    {0, 3, "Three"},
};

// Items are 18 pixels high and separators 7, inside a border of one.
int middleOf(int item) {
  // Each top is the one before plus that item's height, after the border: 1, 1 + 18 = 19, 19 + 7 =
  // 26, 26 + 18 = 44. A change to items has to be carried over here by hand.
  const int tops[] = {1, 19, 26, 44};
  // Half a height, rounded down: the separator gives 19 + 3 = 22, the last item 44 + 9 = 53.
  return tops[item] + (item == 1 ? 3 : 9);
}

// A COLORREF keeps red in its low byte, the drawn pixels keep it in bits 16 to 23, so red and blue
// trade places: RGB(1, 2, 3) is 0x030201 and becomes 0x010203.
uint32_t pixelOf(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Which fields count depends on kind: only Release reads button, only Key reads key, and Key
// ignores item.
struct Step {
  enum Kind { Move, Press, Release, Key } kind;
  int item = 0;             // where the pointer is; -1 above the menu
  unsigned button = MouseLeft;
  MenuOnScreen::Key key = MenuOnScreen::Close;
};

Step move(int item) { return {Step::Move, item}; }
Step press(int item) { return {Step::Press, item}; }
Step release(int item, unsigned button = MouseLeft) { return {Step::Release, item, button}; }
Step key(MenuOnScreen::Key k) { return {Step::Key, 0, 0, k}; }

TEST(MenuOnScreen, FollowsThePointerAndTheKeysUntilItCloses) {
  struct Case {
    const char* what;
    UINT flags;
    std::vector<Step> steps;
    bool closed;
    UINT_PTR chosen;  // 0 for no choice
  } const cases[] = {
      {"Down skips the separator and the greyed item", 0,
       {key(MenuOnScreen::Down), key(MenuOnScreen::Down), key(MenuOnScreen::Choose)}, true, 3},
      {"Up from nothing lit starts at the bottom", 0, {key(MenuOnScreen::Up), key(MenuOnScreen::Choose)}, true, 3},
      {"Down goes round", 0,
       {key(MenuOnScreen::Down), key(MenuOnScreen::Down), key(MenuOnScreen::Down), key(MenuOnScreen::Choose)},
       true, 1},
      {"Return with nothing lit", 0, {key(MenuOnScreen::Choose)}, false, 0},
      {"Escape", 0, {key(MenuOnScreen::Down), key(MenuOnScreen::Close)}, true, 0},
      {"the opening press released before the pointer went over an item", 0, {release(0)}, false, 0},
      {"moved over an item and released there", 0, {move(0), move(3), release(3)}, true, 3},
      {"released over a greyed item", 0, {move(0), release(2)}, false, 0},
      {"released over a separator", 0, {move(0), release(1)}, false, 0},
      {"a click inside without a move first", 0, {press(3), release(3)}, true, 3},
      {"a press outside", 0, {press(-1)}, true, 0},
      {"released outside after going over an item", 0, {move(0), release(-1)}, true, 0},
      {"the right button, not asked for", 0, {move(3), release(3, MouseRight)}, false, 0},
      {"the right button, asked for", TPM_RIGHTBUTTON, {move(3), release(3, MouseRight)}, true, 3},
      {"the middle button", TPM_RIGHTBUTTON, {move(3), release(3, MouseMiddle)}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new menu for each case, so no lit item or earlier press carries over.
    MenuOnScreen menu(items, c.flags);
    const int x = menu.width() / 2;
    for (const Step& s : c.steps) {
      // The border starts at y = 0, so -5 is outside the menu although x is still within its
      // width.
      const int y = s.item < 0 ? -5 : middleOf(s.item);
      switch (s.kind) {
        case Step::Move: menu.pointerMoved(x, y); break;
        case Step::Press: menu.buttonPressed(x, y); break;
        case Step::Release: menu.buttonReleased(s.button, x, y); break;
        case Step::Key: menu.keyPressed(s.key); break;
      }
    }
    // Starts at 0 because the cases without a choice also check that chose leaves it at 0.
    UINT_PTR chosen = 0;
    // Closing and choosing are checked apart: Escape closes without a choice, and a release over a
    // greyed item does neither.
    EXPECT_EQ(menu.closed(), c.closed);
    EXPECT_EQ(menu.chose(chosen), c.chosen != 0);
    EXPECT_EQ(chosen, c.chosen);
  }
}

TEST(MenuOnScreen, LaysItsColumnsSideBySide) {
  const MenuOnScreen one(items, 0);
  EXPECT_EQ(one.height(), 1 + 18 + 7 + 18 + 18 + 1);
  std::vector<MenuItem> broken = items;
  // The break moves the last item to a second column, so the height is that of the first column
  // alone, 45 instead of 63.
  broken[3].flags |= MF_MENUBREAK;
  const MenuOnScreen two(broken, 0);
  EXPECT_GT(two.width(), one.width());
  EXPECT_EQ(two.height(), 1 + 18 + 7 + 18 + 1);
}

TEST(MenuOnScreen, LightsTheItemUnderThePointerAndAsksToBeShownOnlyWhenThatChanges) {
  // Counted before the menu exists and again after the inner block has destroyed it, so what it
  // holds while alive does not matter.
  const int before = headless::liveGdiObjectCount();
  {
    MenuOnScreen menu(items, 0);
    const int x = 4;
    // Draws again on every call, so it sees the current state. Rows follow each other, width()
    // pixels each: item 3 is read at 53 * width + 4.
    auto at = [&](int item) { return menu.draw()[static_cast<size_t>(middleOf(item)) * menu.width() + x]; };
    // Taken while nothing is lit, as the colour that unlit items are compared with.
    const uint32_t face = at(3);
    EXPECT_TRUE(menu.pointerMoved(x, middleOf(3)));
    EXPECT_EQ(at(3), pixelOf(GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_EQ(at(0), face);
    EXPECT_FALSE(menu.pointerMoved(x + 10, middleOf(3) + 2)) << "the same item";
    // True because item 3 loses its light, even though no other item gains it.
    EXPECT_TRUE(menu.pointerMoved(x, middleOf(2))) << "onto a greyed item, which is not lit";
    EXPECT_EQ(at(3), face);
    EXPECT_EQ(at(2), face);
    // The pointer resting on item 2 is no starting place for the keys: Down begins at the top and
    // lights item 0, not item 3.
    EXPECT_TRUE(menu.keyPressed(MenuOnScreen::Down));
    EXPECT_EQ(at(0), pixelOf(GetSysColor(COLOR_HIGHLIGHT)));
  }
  EXPECT_EQ(headless::liveGdiObjectCount(), before) << "the menu kept what it drew with";
}

}  // namespace
