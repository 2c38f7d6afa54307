// The popup menu control's list: separators, titles and greyed entries,
// the current entry counted with and without them, insertion and removal
// with their check flags, and the limits of the list.
#include "editor/editor_layout.h"
#include "widgets/popup_menu_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises a popup menu's entry list without opening the menu. An entry can be addressed by its
// position among all entries or by its number among the choices, which skips separators and
// titles, and much of the code checks that the two stay in step. Checks and the current entry
// belong to entries, not positions, so they have to move when entries are inserted or removed.
// Each test builds its own menu and gives it up with release().
const char* const noteNames[18] = {"1/1",   "1/2",   "1/4",    "1/8",    "1/16",   "1/32",
                                   "1/1 T", "1/2 T", "1/4 T",  "1/8 T",  "1/16 T", "1/32 T",
                                   "1/1 D", "1/2 D", "1/4 D",  "1/8 D",  "1/16 D", "1/32 D"};

// The editor's note menu: the eighteen names with a separator before the
// seventh and the thirteenth.
PopupMenuControl* noteMenu() {
  auto* menu = new PopupMenuControl(editorLayout::noteMenu.rect, nullptr, editorLayout::noteMenu.tag, nullptr,
                                    nullptr, 0);
  for (int i = 0; i < 18; ++i) {
    // The separator is added before the name, so the separators sit at positions 6 and 13 and
    // later names shift: name 6 is at position 7 and name 12 at position 14.
    if (i == 6 || i == 12) menu->addEntry("-", -1);
    menu->addEntry(noteNames[i], -1);
  }
  return menu;
}

// A position that getEntry() refuses shows up as "?", provided the call leaves the buffer alone.
std::string entryAt(PopupMenuControl* menu, int position) {
  char text[256] = "?";
  menu->getEntry(position, text);
  return text;
}

std::vector<std::string> entriesOf(PopupMenuControl* menu) {
  std::vector<std::string> all;
  for (int p = 0; p < menu->getEntryCount(); ++p) all.push_back(entryAt(menu, p));
  return all;
}

}  // namespace

TEST(PopupMenuEntries, TheNoteMenuHasTwentyEntriesStartingAtTheFirst) {
  PopupMenuControl* menu = noteMenu();
  EXPECT_EQ(menu->getEntryCount(), 20);
  EXPECT_EQ(entryAt(menu, 6), "-");
  EXPECT_EQ(entryAt(menu, 13), "-");
  EXPECT_EQ(entryAt(menu, 19), "1/32 D");
  char text[256];
  // Nothing has been selected yet; adding the first entry to an empty menu made it current.
  EXPECT_EQ(menu->getCurrentEntry(text, true), 0);
  EXPECT_STREQ(text, "1/1");
  // "1/4 T" is name 8, one separator further on. The search is exact, so a different spelling
  // finds nothing.
  EXPECT_EQ(menu->findEntry("1/4 T"), 9);
  EXPECT_EQ(menu->findEntry("1/4t"), -1);
  EXPECT_EQ(menu->findEntry(nullptr), -1);
  EXPECT_FALSE(menu->getEntry(20, text));
  EXPECT_FALSE(menu->getEntry(-1, text));
  menu->release();
}

TEST(PopupMenuEntries, TheCurrentEntryIsCountedWithOrWithoutSeparators) {
  PopupMenuControl* menu = noteMenu();
  struct Case {
    int index;
    bool countAll;
    bool accepted;
    int position;  // current afterwards
    int choice;    // its number among the choices
  };
  // All rows act on one menu, so their order matters: a refused row expects the position left by
  // the row before it. Even when choices are counted, the index is checked against all 20 entries.
  // So 18 is accepted and ends on the last entry, while 20 is refused.
  const Case cases[] = {
      {6, false, true, 7, 6},     // "1/1 T"
      {17, false, true, 19, 17},  // "1/32 D"
      {18, false, true, 19, 17},  // fewer choices: the last entry
      {0, false, true, 0, 0},
      {20, false, false, 0, 0},
      {-1, false, false, 0, 0},
      {6, true, false, 0, 0},     // a separator
      {9, true, true, 9, 8},      // "1/4 T"
      {19, true, true, 19, 17},
      {20, true, false, 19, 17},
  };
  for (const Case& c : cases) {
    // Clearing the flag for each row makes isDirty() report on this call alone: an accepted choice
    // asks for a redraw, a refused one does not.
    menu->setDirty(false);
    EXPECT_EQ(menu->setCurrentEntry(c.index, c.countAll), c.accepted) << c.index << " " << c.countAll;
    EXPECT_EQ(menu->isDirty(), c.accepted) << c.index;
    EXPECT_EQ(menu->getCurrentEntry(nullptr, true), c.position) << c.index << " " << c.countAll;
    EXPECT_EQ(menu->getCurrentEntry(nullptr, false), c.choice) << c.index << " " << c.countAll;
  }
  // Choosing by number never changes the value.
  EXPECT_FLOAT_EQ(menu->getValue(), 0.0f);
  menu->release();
}

TEST(PopupMenuEntries, TitlesAreNoChoicesButGreyedEntriesAre) {
  auto* menu = new PopupMenuControl(Rect(0, 0, 10, 10), nullptr, 1, nullptr, nullptr, 0);
  // The prefix sets the kind of entry: "-T" a title, "-G" a greyed entry, a lone "-" a separator.
  // The choices are therefore Sine, Square and Saw at positions 1, 2 and 4.
  for (const char* text : {"-TShapes", "Sine", "-GSquare", "-", "Saw"}) menu->addEntry(text, -1);
  EXPECT_TRUE(menu->setCurrentEntry(4, true));
  EXPECT_EQ(menu->getCurrentEntry(nullptr, false), 2);  // Sine, Square before it
  EXPECT_TRUE(menu->setCurrentEntry(1, false));
  EXPECT_EQ(menu->getCurrentEntry(nullptr, true), 2);  // choice 1 is the greyed one
  EXPECT_TRUE(menu->setCurrentEntry(0, true));          // a title may be current
  // No choice stands before the title, so its number is 0, the same as Sine's.
  EXPECT_EQ(menu->getCurrentEntry(nullptr, false), 0);
  menu->release();
}

TEST(PopupMenuEntries, InsertingAndRemovingMoveTheChecksAndTheCurrentEntry) {
  auto* menu = new PopupMenuControl(Rect(0, 0, 10, 10), nullptr, 1, nullptr, nullptr, 0);
  for (const char* text : {"a", "b", "c", "d"}) menu->addEntry(text, -1);
  menu->setEntryChecked(2, true);
  menu->setCurrentEntry(2, true);

  // The new entry goes in front of the one at position 2, so "c" moves to 3 and takes its check
  // and its current state along.
  EXPECT_TRUE(menu->addEntry("new", 2));
  EXPECT_EQ(entriesOf(menu), (std::vector<std::string>{"a", "b", "new", "c", "d"}));
  EXPECT_FALSE(menu->isEntryChecked(2));
  EXPECT_TRUE(menu->isEntryChecked(3));
  EXPECT_EQ(menu->getCurrentEntry(nullptr, true), 3);  // moved with its entry

  // With five entries, position 5 is one past the end. Such positions append just as -1 does, and
  // a null text adds an empty entry.
  EXPECT_TRUE(menu->addEntry("end", 5));  // not inside the list: appended
  EXPECT_TRUE(menu->addEntry(nullptr, 99));
  EXPECT_EQ(entriesOf(menu), (std::vector<std::string>{"a", "b", "new", "c", "d", "end", ""}));

  // Everything after the removed entry moves down by one, so "c", checked and current, goes from 3
  // to 2.
  EXPECT_TRUE(menu->removeEntry(0));
  EXPECT_EQ(entriesOf(menu), (std::vector<std::string>{"b", "new", "c", "d", "end", ""}));
  EXPECT_TRUE(menu->isEntryChecked(2));
  EXPECT_FALSE(menu->isEntryChecked(5));  // the vacated flag is clear
  EXPECT_EQ(menu->getCurrentEntry(nullptr, true), 2);
  EXPECT_FALSE(menu->removeEntry(6));
  EXPECT_FALSE(menu->removeEntry(-1));

  // Checking one entry this way clears the checks of the others, here the one on "c".
  EXPECT_TRUE(menu->checkOnlyEntry(4));
  EXPECT_FALSE(menu->isEntryChecked(2));
  EXPECT_TRUE(menu->isEntryChecked(4));
  EXPECT_FALSE(menu->checkOnlyEntry(6));
  EXPECT_TRUE(menu->isEntryChecked(4));  // a refused call changes nothing
  EXPECT_FALSE(menu->setEntryChecked(-1, true));
  EXPECT_FALSE(menu->isEntryChecked(99));

  EXPECT_TRUE(menu->setEntry(0, "B"));
  EXPECT_TRUE(menu->setEntry(1, nullptr));  // keeps the text
  EXPECT_FALSE(menu->setEntry(6, "x"));
  EXPECT_EQ(entryAt(menu, 0), "B");
  EXPECT_EQ(entryAt(menu, 1), "new");
  menu->release();
}

TEST(PopupMenuEntries, RemovingTheCurrentFirstEntryLeavesNoCurrentEntry) {
  auto* menu = new PopupMenuControl(Rect(0, 0, 10, 10), nullptr, 1, nullptr, nullptr, 0);
  menu->addEntry("a", -1);
  menu->addEntry("b", -1);
  // Removing an entry at or before the current one lowers the current position by one, even when
  // that turns 0 into -1 and other entries remain.
  EXPECT_TRUE(menu->removeEntry(0));
  char text[256] = "unchanged";
  EXPECT_EQ(menu->getCurrentEntry(text, true), -1);
  EXPECT_STREQ(text, "unchanged");
  // With no current entry, adding one makes the first entry current.
  menu->addEntry("c", -1);
  // The current entry is now "b", the first in the list, not the "c" just added.
  EXPECT_EQ(menu->getCurrentEntry(text, true), 0);
  EXPECT_STREQ(text, "b");

  EXPECT_TRUE(menu->removeAllEntries());
  EXPECT_EQ(menu->getEntryCount(), 0);
  EXPECT_EQ(menu->getCurrentEntry(nullptr, true), -1);
  menu->addEntry("d", -1);
  menu->addEntry("e", -1);
  menu->setCurrentEntry(1, true);
  EXPECT_TRUE(menu->removeEntry(1));  // the last one, current: the one before it
  EXPECT_EQ(menu->getCurrentEntry(nullptr, true), 0);
  EXPECT_TRUE(menu->removeEntry(0));  // the list is empty
  EXPECT_EQ(menu->getCurrentEntry(nullptr, true), -1);
  menu->release();
}

TEST(PopupMenuEntries, TheListHoldsAtMost1024EntriesOf255Characters) {
  auto* menu = new PopupMenuControl(Rect(0, 0, 10, 10), nullptr, 1, nullptr, nullptr, 0);
  for (int i = 0; i < 1024; ++i) ASSERT_TRUE(menu->addEntry(std::to_string(i).c_str(), -1));
  EXPECT_FALSE(menu->addEntry("one more", -1));
  // A full list refuses insertion at the front too; it does not push out its last entry.
  EXPECT_FALSE(menu->addEntry("one more", 0));
  EXPECT_EQ(menu->getEntryCount(), 1024);
  EXPECT_EQ(entryAt(menu, 0), "0");
  EXPECT_EQ(entryAt(menu, 1023), "1023");
  menu->removeAllEntries();
  std::string longText(300, 'n');
  menu->addEntry(longText.c_str(), -1);
  // Longer texts are cut to 255 characters, which with the terminator just fill the 256-byte
  // buffer in entryAt(). setEntry() cuts in the same way.
  EXPECT_EQ(entryAt(menu, 0), std::string(255, 'n'));
  menu->setEntry(0, std::string(280, 'm').c_str());
  EXPECT_EQ(entryAt(menu, 0), std::string(255, 'm'));
  menu->release();
}
