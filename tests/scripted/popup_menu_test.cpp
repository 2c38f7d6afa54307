// The popup menu control opened by a click: the entries, flags and position
// the native menu gets, and what a choice (or none) does.
#include "editor/editor_layout.h"
#include "platform/headless/testing.h"
#include "tests/support/control_harness.h"
#include "widgets/popup_menu_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using headless::MenuItem;

// The editor's note menu.
const Rect& menuBounds = editorLayout::noteMenu.rect;
const int32_t menuTag = editorLayout::noteMenu.tag;
const Point inMenu = editorLayout::centreOf(menuBounds);

class PopupMenu : public ::testing::Test {
 protected:
  // The opened menus and the pending decisions live in the headless platform, outside the fixture.
  // Without this, a decision one test left unused could answer the first menu of the next test.
  void TearDown() override {
    headless::forgetOpenedMenus();
    headless::dropMenuDecisions();
  }

  // Index -1 appends, so the entries keep the order of `texts` and a test can use an index into
  // its own list as the item id.
  PopupMenuControl* make(int32_t style, const std::vector<const char*>& texts) {
    auto* m = h.add(new PopupMenuControl(menuBounds, &h.listener, menuTag, nullptr, nullptr, 0));
    m->setStyle(style);
    for (const char* t : texts) m->addEntry(t, -1);
    h.settle();
    return m;
  }
  // A click on the control; the menu it opens does what was decided.
  headless::OpenedMenu click(unsigned bits = MouseLeft) {
    // Some tests click more than once, so earlier openings are forgotten first and the count of
    // one covers this click alone.
    headless::forgetOpenedMenus();
    headless::pressMouse(h.window(), inMenu.x, inMenu.y, bits);
    std::vector<headless::OpenedMenu> opened = headless::openedMenus();
    EXPECT_EQ(opened.size(), 1u);
    // The failed expectation above does not end the function, so an empty list has to be handled
    // here; back() on an empty vector is undefined.
    return opened.empty() ? headless::OpenedMenu{} : opened.back();
  }

  ControlHarness h;
};

struct Expected {
  // Compared as a whole value, not as a mask, so an extra flag on an item fails the test too.
  UINT flags;
  const char* text;
};

void expectItems(const headless::OpenedMenu& menu, const std::vector<Expected>& expected) {
  // A fatal failure returns from this helper, which keeps the loop from indexing past the shorter
  // list. The calling test goes on.
  ASSERT_EQ(menu.items.size(), expected.size());
  for (size_t p = 0; p < expected.size(); ++p) {
    // Ids are zero-based positions that count titles and separators: with {"a", "-", "b"} the item
    // "b" has id 2.
    EXPECT_EQ(menu.items[p].id, p);
    EXPECT_EQ(menu.items[p].flags, expected[p].flags) << "item " << p;
    EXPECT_EQ(menu.items[p].text, expected[p].text) << "item " << p;
  }
}

}  // namespace

TEST_F(PopupMenu, EntriesBecomeItemsWithTheirKindsAndTheCurrentOneChecked) {
  // The prefixes select the kind and are gone from the item text: "-T" gives a disabled title,
  // "-G" a greyed entry, and a lone "-" a separator with empty text.
  PopupMenuControl* menu = make(MenuChecksCurrent, {"-TShapes", "Sine", "-GSquare", "-", "Saw"});
  menu->setCurrentEntry(1, true);
  headless::OpenedMenu opened = click();
  expectItems(opened, {{MF_DISABLED, "Shapes"},
                       {MF_CHECKED, "Sine"},
                       {MF_GRAYED, "Square"},
                       {MF_SEPARATOR, ""},
                       {0, "Saw"}});
  POINT origin = headless::clientToScreen(h.window(), 0, 0);
  // The native menu is placed in screen coordinates while the control's bounds are relative to the
  // window, hence the added client origin. Without MenuOpensAtTop the menu hangs from the bottom
  // edge.
  EXPECT_EQ(opened.x, origin.x + menuBounds.left);
  EXPECT_EQ(opened.y, origin.y + menuBounds.bottom);
  EXPECT_EQ(opened.flags, 0u);
  EXPECT_EQ(opened.owner, h.window());
  // Closed with no choice: nothing changes, the menu is gone, the focus too.
  EXPECT_TRUE(h.listener.changes.empty());
  EXPECT_EQ(menu->getCurrentEntry(nullptr, true), 1);
  EXPECT_EQ(headless::liveMenuCount(), 0);
  EXPECT_EQ(h.frame->getFocusView(), nullptr);
}

TEST_F(PopupMenu, StyleButtonAndColumnsShapeTheMenu) {
  struct Case {
    const char* name;
    int32_t style;
    int32_t perColumn;
    unsigned button;
    std::vector<Expected> items;
    int edge;  // the y the menu opens at, in the window
    UINT trackFlags;
  };
  // The last case breaks at positions divisible by two, yet only "d" at position 4 carries the
  // flag: position 0 starts the first column, and position 2 is a separator, which keeps its own
  // flag alone.
  const Case cases[] = {
      {"opens at the top edge", MenuOpensAtTop, -1, MouseLeft,
       {{0, "a"}, {0, "b"}, {MF_SEPARATOR, ""}, {0, "c"}, {0, "d"}}, menuBounds.top, 0},
      {"the right button chooses", 0, -1, MouseRight,
       {{0, "a"}, {0, "b"}, {MF_SEPARATOR, ""}, {0, "c"}, {0, "d"}}, menuBounds.bottom, TPM_RIGHTBUTTON},
      {"every entry shows its own flag", MenuCheckEachEntry | MenuChecksCurrent, -1, MouseLeft,
       {{0, "a"}, {MF_CHECKED, "b"}, {MF_SEPARATOR, ""}, {MF_CHECKED, "c"}, {0, "d"}}, menuBounds.bottom, 0},
      {"two entries a column", 0, 2, MouseLeft,
       {{0, "a"}, {0, "b"}, {MF_SEPARATOR, ""}, {0, "c"}, {MF_MENUBARBREAK, "d"}}, menuBounds.bottom, 0},
  };
  for (const Case& c : cases) {
    PopupMenuControl* menu = make(c.style, {"a", "b", "-", "c", "d"});
    // Entries 1 and 3 ("b" and "c", the separator being 2) are marked in every case, but the marks
    // show only under MenuCheckEachEntry. The other cases expect plain flags, which proves that
    // the style decides.
    menu->setEntryChecked(1, true);
    menu->setEntryChecked(3, true);
    menu->setEntriesPerColumn(c.perColumn);
    SCOPED_TRACE(c.name);
    headless::OpenedMenu opened = click(c.button);
    expectItems(opened, c.items);
    EXPECT_EQ(opened.y, headless::clientToScreen(h.window(), 0, c.edge).y);
    EXPECT_EQ(opened.flags, c.trackFlags);
    // All cases use the same bounds, so the old control has to leave the frame before the next one
    // is added and clicked.
    h.frame->removeView(menu, true);
  }
}

TEST_F(PopupMenu, ALongMenuGetsNoColumnBreaks) {
  std::vector<std::string> names;
  for (int i = 0; i < 160; ++i) names.push_back(std::to_string(i));
  // These pointers refer into the strings of `names`, so they are collected only once that vector
  // has stopped growing; a reallocation could leave them dangling.
  std::vector<const char*> texts;
  for (const std::string& n : names) texts.push_back(n.c_str());
  PopupMenuControl* menu = make(0, texts);
  menu->setEntriesPerColumn(20);
  headless::OpenedMenu opened = click();
  ASSERT_EQ(opened.items.size(), 160u);
  for (const MenuItem& item : opened.items) EXPECT_EQ(item.flags, 0u) << item.text;
  // Removing the last entry takes the list from 160 to 159, the other side of the limit, and the
  // same setting of 20 per column now takes effect.
  menu->removeEntry(159);
  opened = click();
  ASSERT_EQ(opened.items.size(), 159u);
  // Positions 0 to 19 fill the first column, so the break sits on item 20 and not on item 19.
  EXPECT_EQ(opened.items[20].flags, static_cast<UINT>(MF_MENUBARBREAK));
  EXPECT_EQ(opened.items[19].flags, 0u);
}

TEST_F(PopupMenu, AChoiceBecomesCurrentAndItsPositionTheValue) {
  // The editor's invisible note menu.
  std::vector<const char*> notes = {"1/1",   "1/2",    "1/4",    "1/8",    "1/16",   "1/32",  "-",
                                    "1/1 T", "1/2 T",  "1/4 T",  "1/8 T",  "1/16 T", "1/32 T", "-",
                                    "1/1 D", "1/2 D",  "1/4 D",  "1/8 D",  "1/16 D", "1/32 D"};
  PopupMenuControl* menu = make(StyleNoDraw | MenuOpensAtTop | MenuChecksCurrent, notes);
  // The decision has to be made before the click, because the menu opens and closes while the
  // click is being handled.
  headless::chooseMenuItem(9);  // "1/4 T"
  headless::OpenedMenu opened = click();
  EXPECT_EQ(opened.items[0].flags, static_cast<UINT>(MF_CHECKED));  // "1/1" was current
  ASSERT_EQ(h.listener.changes.size(), 1u);
  EXPECT_EQ(h.listener.changes[0].tag, menuTag);
  EXPECT_FLOAT_EQ(h.listener.changes[0].value, 9.0f);
  // The second argument tells whether separators count. One separator, at position 6, lies before
  // "1/4 T", so position 9 becomes 8 without it.
  EXPECT_EQ(menu->getCurrentEntry(nullptr, false), 8);
  char text[256];
  EXPECT_EQ(menu->getCurrentEntry(text, true), 9);
  EXPECT_STREQ(text, "1/4 T");
  EXPECT_EQ(h.frame->getFocusView(), nullptr);
  EXPECT_EQ(headless::pendingMessageCount(), 0);  // the command was taken

  // Now the new entry carries the check.
  opened = click();
  EXPECT_EQ(opened.items[9].flags, static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(opened.items[0].flags, 0u);
  // No decision was made for the second click, so that menu closed without a choice and the count
  // stays at the one earlier change.
  EXPECT_EQ(h.listener.changes.size(), 1u);
}

TEST_F(PopupMenu, ChoosingFlipsTheEntrysOwnCheck) {
  PopupMenuControl* menu = make(MenuCheckEachEntry, {"a", "b", "c"});
  headless::chooseMenuItem(1);
  click();
  EXPECT_TRUE(menu->isEntryChecked(1));
  // A decision serves a single opening, so it is made again for the second click, which turns the
  // check off.
  headless::chooseMenuItem(1);
  click();
  EXPECT_FALSE(menu->isEntryChecked(1));
  EXPECT_EQ(h.listener.changes.size(), 2u);
}

TEST_F(PopupMenu, WhatCannotBeChosenChangesNothing) {
  PopupMenuControl* menu = make(0, {"-TTitle", "a", "-Ggrey", "-", "b"});
  menu->setCurrentEntry(4, true);
  // In turn these are the title, the greyed entry, the separator, and an id beyond the five
  // entries.
  for (UINT_PTR id : {0u, 2u, 3u, 7u}) {
    headless::chooseMenuItem(id);
    click();
  }
  headless::dismissMenu();
  click();
  EXPECT_TRUE(h.listener.changes.empty());
  EXPECT_EQ(menu->getCurrentEntry(nullptr, true), 4);
  // Making entry 4 current in code did not move the value either, so it still has its initial
  // zero.
  EXPECT_FLOAT_EQ(menu->getValue(), 0.0f);
}

TEST_F(PopupMenu, OnlyLeftAndRightPressesOpenIt) {
  PopupMenuControl* menu = make(0, {"a"});
  headless::forgetOpenedMenus();
  // The mouse is pressed directly because click() expects exactly one menu, and here none may
  // open.
  headless::pressMouse(h.window(), inMenu.x, inMenu.y, MouseMiddle);
  EXPECT_TRUE(headless::openedMenus().empty());
  // A left press would open the menu of an enabled control, so the second half tests the disabled
  // state alone.
  menu->setMouseEnabled(false);
  headless::pressMouse(h.window(), inMenu.x, inMenu.y, MouseLeft);
  EXPECT_TRUE(headless::openedMenus().empty());
}

TEST_F(PopupMenu, ACommandForAnotherWindowOrOutsideTheListIsNoChoice) {
  PopupMenuControl* menu = make(0, {"a", "b"});
  // A stray command naming no entry, waiting in the queue before the menu
  // opens, must not be taken for a choice beyond the list.
  PostMessageA(h.window(), WM_COMMAND, 40, 0);
  click();
  EXPECT_TRUE(h.listener.changes.empty());
  EXPECT_EQ(menu->getCurrentEntry(nullptr, true), 0);
  // Whatever is still queued for the window is thrown out, so that the stray command cannot
  // outlive this test.
  headless::discardMessagesFor(h.window());
}
