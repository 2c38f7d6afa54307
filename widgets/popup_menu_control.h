// A value display holding a list of text entries that, when clicked, opens
// them as a native popup menu at its own position. The chosen entry becomes
// the current one, the control's value its position, and the listener is
// told. Entries are separators ("-"), titles ("-T" + text, shown disabled)
// or greyed entries ("-G" + text) by their text; they can carry check marks
// and be broken into columns.
#pragma once

#include "platform/win32.h"
#include "widgets/value_display.h"

#include <cstdint>

class ValueListener;

// Style bits of the menu, in the display's style word.
enum MenuStyle : int32_t {
  MenuCheckEachEntry = 0x01,  // every entry shows its own flag; choosing flips it
  MenuOpensAtTop = 0x200,     // the menu opens at the control's top edge, not its bottom
  MenuChecksCurrent = 0x400,  // the current entry shows a check mark
};

constexpr int32_t menuEntryLimit = 1024;

class PopupMenuControl : public ValueDisplay {
 public:
  // Takes a reference to the pressed-state picture, which may be null.
  PopupMenuControl(const Rect& bounds, ValueListener* listener, int32_t tag,
                   ResourceBitmap* background, ResourceBitmap* pressedImage, int32_t style);
  ~PopupMenuControl() override;

  // The current entry's text, shown the way a value display shows text.
  void draw(Canvas* canvas) override;
  void onMouseDown(Canvas* canvas, Point& where) override;
  void onFocusLost(Canvas* canvas) override;
  // Opens the menu, waits for it to close and applies the choice.
  void onFocusGained(Canvas* canvas) override;

  // Inserts at a position inside the list, appends for any other.
  virtual bool addEntry(const char* text, int32_t position);
  // Counting all entries, or only the choices (neither separators nor
  // titles); -1 with no current entry.
  virtual int32_t getCurrentEntry(char* text, bool countAll);
  virtual bool setCurrentEntry(int32_t index, bool countAll);
  virtual bool getEntry(int32_t position, char* text);
  virtual bool setEntry(int32_t position, const char* text);
  virtual bool removeEntry(int32_t position);
  virtual bool removeAllEntries();
  virtual int32_t getEntryCount();
  virtual int32_t findEntry(const char* text);
  virtual bool setEntryChecked(int32_t position, bool checked);
  virtual bool checkOnlyEntry(int32_t position);
  virtual bool isEntryChecked(int32_t position);
  virtual void setEntriesPerColumn(int32_t count);
  virtual int32_t getEntriesPerColumn();

 protected:
  HMENU menu;  // while the menu is open
  char* entries[menuEntryLimit];
  uint8_t checks[menuEntryLimit];
  int32_t entryCount;
  int32_t currentEntry;
  ResourceBitmap* pressedImage;  // one reference held; may be null
  int32_t pressButtons;          // the mouse buttons at the last press
  int32_t entriesPerColumn;

 private:
  bool inList(int32_t position) const { return position >= 0 && position < entryCount; }
  // The text formatted for drawing.
  void drawEntry(Canvas* canvas, ResourceBitmap* alternative);
};
