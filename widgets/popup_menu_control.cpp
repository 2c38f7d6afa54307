/*
 * Keeps a list of text entries with parallel check flags and runs them as a native popup menu. A
 * press stores its buttons, shows the pressed picture and enters onFocusGained, which builds the
 * menu, blocks until it closes, then updates currentEntry, the value and the listener before
 * redrawing. Menu command ids are list positions, so entries, checks and currentEntry have to move
 * together when the list changes. Slots below entryCount own a heap buffer of displayTextSize
 * characters; slots from there on are null.
 */
#include "widgets/popup_menu_control.h"

#include "widgets/canvas.h"
#include "widgets/editor_frame.h"
#include "widgets/resource_bitmap.h"
#include "widgets/value_listener.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {
// Menus with this many entries or more get no column breaks.
constexpr int32_t columnBreakLimit = 160;

// Only the exact text "-" is a separator; "-x" is an ordinary entry.
bool isSeparator(const char* text) { return std::strcmp(text, "-") == 0; }
bool isTitle(const char* text) { return std::strncmp(text, "-T", 2) == 0; }
bool isGreyed(const char* text) { return std::strncmp(text, "-G", 2) == 0; }
// Greyed entries count as choices, although the menu does not let them be picked.
bool isChoice(const char* text) { return !isSeparator(text) && !isTitle(text); }

// At most 255 characters, always terminated; null gives an empty text.
void copyEntry(char* to, const char* from) {
  std::snprintf(to, displayTextSize, "%s", from ? from : "");
}
}  // namespace

PopupMenuControl::PopupMenuControl(const Rect& bounds, ValueListener* owner, int32_t menuTag,
                                   ResourceBitmap* background, ResourceBitmap* pressed,
                                   int32_t displayStyle)
    : ValueDisplay(bounds, background, displayStyle),
      menu(nullptr),
      entries(),
      checks(),
      entryCount(0),
      currentEntry(-1),
      pressedImage(pressed),
      pressButtons(MouseRight),
      entriesPerColumn(-1) {
  listener = owner;
  tag = menuTag;
  if (pressedImage) pressedImage->retain();
}

PopupMenuControl::~PopupMenuControl() {
  removeAllEntries();
  if (pressedImage) pressedImage->release();
}

// Returns false with the list unchanged when it is full or memory runs out. Null text adds an
// empty entry.
bool PopupMenuControl::addEntry(const char* text, int32_t position) {
  if (entryCount >= menuEntryLimit) return false;
  char* entry = new (std::nothrow) char[displayTextSize];
  if (!entry) return false;
  copyEntry(entry, text);
  if (inList(position)) {
    std::memmove(&entries[position + 1], &entries[position],
                 sizeof entries[0] * static_cast<size_t>(entryCount - position));
    std::memmove(&checks[position + 1], &checks[position],
                 sizeof checks[0] * static_cast<size_t>(entryCount - position));
    // Keeps the same text current: with entry 1 current, inserting at 1 moves it to 2.
    if (currentEntry >= position) ++currentEntry;
  } else {
    position = entryCount;
  }
  entries[position] = entry;
  checks[position] = 0;
  ++entryCount;
  if (currentEntry < 0) currentEntry = 0;
  return true;
}

// A text buffer, when given, must hold displayTextSize characters, as the whole entry buffer is
// copied. With "-T X", "A", "-", "B" and B current, countAll gives 3; otherwise only A precedes it
// as a choice and the result is 1.
int32_t PopupMenuControl::getCurrentEntry(char* text, bool countAll) {
  if (!inList(currentEntry)) return -1;
  if (text) std::memcpy(text, entries[currentEntry], displayTextSize);
  if (countAll) return currentEntry;
  int32_t choices = 0;
  for (int32_t p = 0; p < currentEntry; ++p)
    if (isChoice(entries[p])) ++choices;
  return choices;
}

bool PopupMenuControl::setCurrentEntry(int32_t index, bool countAll) {
  if (!inList(index)) return false;
  if (countAll) {
    if (isSeparator(entries[index])) return false;
    currentEntry = index;
  } else {
    // Choice number index, or the last entry when there are fewer choices.
    int32_t found = entryCount - 1;
    // In the list "-T X", "A", "-", "B", index 1 skips the title and the separator and finds
    // position 3; index 2 has no match and keeps the last entry, also 3.
    for (int32_t p = 0, choice = 0; p < entryCount; ++p) {
      if (!isChoice(entries[p])) continue;
      if (choice++ == index) {
        found = p;
        break;
      }
    }
    currentEntry = found;
  }
  setDirty(true);
  return true;
}

bool PopupMenuControl::getEntry(int32_t position, char* text) {
  if (!inList(position)) return false;
  if (text) std::memcpy(text, entries[position], displayTextSize);
  return true;
}

bool PopupMenuControl::setEntry(int32_t position, const char* text) {
  if (!inList(position)) return false;
  if (text) copyEntry(entries[position], text);
  return true;
}

bool PopupMenuControl::removeEntry(int32_t position) {
  if (!inList(position)) return false;
  delete[] entries[position];
  // Closes the gap in both arrays; the vacated last slot is then cleared so that no doubled
  // pointer stays behind.
  std::memmove(&entries[position], &entries[position + 1],
               sizeof entries[0] * static_cast<size_t>(entryCount - position - 1));
  std::memmove(&checks[position], &checks[position + 1],
               sizeof checks[0] * static_cast<size_t>(entryCount - position - 1));
  --entryCount;
  entries[entryCount] = nullptr;
  checks[entryCount] = 0;
  if (currentEntry >= position) --currentEntry;
  if (entryCount == 0) currentEntry = -1;
  return true;
}

bool PopupMenuControl::removeAllEntries() {
  for (int32_t p = 0; p < entryCount; ++p) {
    delete[] entries[p];
    entries[p] = nullptr;
  }
  std::memset(checks, 0, sizeof checks);
  entryCount = 0;
  currentEntry = -1;
  return true;
}

int32_t PopupMenuControl::getEntryCount() { return entryCount; }

int32_t PopupMenuControl::findEntry(const char* text) {
  if (!text) return -1;
  // Compares the stored text, prefix included and cut to 255 characters, so a longer text never
  // matches.
  for (int32_t p = 0; p < entryCount; ++p)
    if (std::strcmp(entries[p], text) == 0) return p;
  return -1;
}

bool PopupMenuControl::setEntryChecked(int32_t position, bool checked) {
  if (!inList(position)) return false;
  checks[position] = checked ? 1 : 0;
  return true;
}

bool PopupMenuControl::checkOnlyEntry(int32_t position) {
  if (!inList(position)) return false;
  std::memset(checks, 0, sizeof checks);
  checks[position] = 1;
  return true;
}

bool PopupMenuControl::isEntryChecked(int32_t position) {
  return inList(position) && checks[position] != 0;
}

void PopupMenuControl::setEntriesPerColumn(int32_t count) { entriesPerColumn = count; }

int32_t PopupMenuControl::getEntriesPerColumn() { return entriesPerColumn; }

void PopupMenuControl::drawEntry(Canvas* canvas, ResourceBitmap* alternative) {
  char shown[displayTextSize];
  std::snprintf(shown, sizeof shown, "%s", entries[currentEntry]);
  drawText(canvas, shown, alternative);
}

void PopupMenuControl::draw(Canvas* canvas) {
  if (inList(currentEntry)) drawEntry(canvas, nullptr);
}

void PopupMenuControl::onMouseDown(Canvas* canvas, Point&) {
  if (!isMouseEnabled() || !frame || !canvas) return;
  // Read again by onFocusGained to decide whether the right button can pick entries too.
  pressButtons = canvas->getMouseButtons();
  if (!(pressButtons & (MouseLeft | MouseRight))) return;
  if (pressedImage && inList(currentEntry)) drawEntry(canvas, pressedImage);
  frame->setFocusView(this);
  onFocusGained(canvas);
}

void PopupMenuControl::onFocusGained(Canvas* canvas) {
  if (!frame) return;
  HWND window = frame->getWindow();
  Point origin;
  if (canvas) {
    origin = canvas->windowOrigin;
  } else {
    RECT r{};
    GetWindowRect(window, &r);
    origin = Point(r.left, r.top);
  }

  menu = CreatePopupMenu();
  for (int32_t p = 0; p < entryCount; ++p) {
    const char* entry = entries[p];
    UINT_PTR id = static_cast<UINT_PTR>(p);
    if (isSeparator(entry)) {
      AppendMenuA(menu, MF_SEPARATOR, id, nullptr);
      continue;
    }
    UINT flags = MF_STRING;
    // With 4 entries per column, breaks fall before positions 4 and 8; a separator there has
    // already been passed over and gives none.
    if (entryCount < columnBreakLimit && entriesPerColumn > 0 && p != 0 &&
        p % entriesPerColumn == 0)
      flags |= MF_MENUBARBREAK;
    const char* shown = entry;
    if (isGreyed(entry)) {
      flags |= MF_GRAYED;
      shown = entry + 2;
    } else if (isTitle(entry)) {
      flags |= MF_DISABLED;
      shown = entry + 2;
    } else if ((style & MenuCheckEachEntry) ? checks[p] != 0
                                            : (style & MenuChecksCurrent) && p == currentEntry) {
      flags |= MF_CHECKED;
    }
    AppendMenuA(menu, flags, id, shown);
  }

  int32_t x = bounds.left + origin.x;
  int32_t y = ((style & MenuOpensAtTop) ? bounds.top : bounds.bottom) + origin.y;
  UINT trackFlags = (pressButtons & MouseRight) ? TPM_RIGHTBUTTON : 0;
  // Without TPM_RETURNCMD the choice arrives as a WM_COMMAND message in the window's queue. Taking
  // it out below lets position 0 be told from no choice and keeps the command from the window's
  // own handler.
  BOOL shown = TrackPopupMenu(menu, trackFlags, x, y, 0, window, nullptr);

  int32_t selection = -1;
  MSG message;
  if (shown && PeekMessageA(&message, window, WM_COMMAND, WM_COMMAND, PM_REMOVE) &&
      HIWORD(message.wParam) == 0)
    selection = LOWORD(message.wParam);
  // A command that names no entry (not one of this menu's) is no choice.
  if (!inList(selection)) selection = -1;
  // The press that closed the menu must not reach the window afterwards.
  PeekMessageA(&message, window, WM_LBUTTONDOWN, WM_MBUTTONUP, PM_REMOVE);
  // Each call removes at most one message, so it takes two to clear a press and its release.
  PeekMessageA(&message, window, WM_LBUTTONDOWN, WM_MBUTTONUP, PM_REMOVE);

  // Destroyed before the focus is dropped: onFocusLost clears the handle without destroying the
  // menu.
  DestroyMenu(menu);
  menu = nullptr;
  frame->setFocusView(nullptr);

  // With no choice made, a redraw is needed only to replace the pressed picture.
  if (selection < 0 && !pressedImage) return;
  HDC dc = nullptr;
  Canvas* drawOn = canvas;
  if (!drawOn) {
    dc = GetDC(window);
    drawOn = new Canvas(frame, dc, window);
  }
  if (selection >= 0) {
    currentEntry = selection;
    if (style & MenuCheckEachEntry) checks[selection] ^= 1;
    // The value is the position among all entries, separators and titles included. The listener is
    // told even when the current entry is chosen again.
    setValue(static_cast<float>(selection));
    if (listener) listener->valueChanged(drawOn, this);
  }
  draw(drawOn);
  if (!canvas) {
    delete drawOn;
    ReleaseDC(window, dc);
  }
}

void PopupMenuControl::onFocusLost(Canvas*) { menu = nullptr; }
