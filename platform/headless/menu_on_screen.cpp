// A menu on the screen: its layout, its picture and its steps.
#include "platform/headless/menu_on_screen.h"

#include "platform/headless/gdi_objects.h"
#include "platform/mouse_buttons.h"

#include <algorithm>
#include <cstdio>

namespace headless {
namespace {

// Lays the menu's items out once, in the constructor, and reads those rectangles ever after:
// draw() paints each item in its own, and itemAt() finds the one under the pointer. Pointer,
// button and key calls change state and never pixels, so the caller draws again when one answers
// true. Every choice goes through choose(), which also closes the menu; a menu closed in another
// way leaves chose() answering false.
constexpr int itemHeight = 18;
constexpr int separatorHeight = 7;
constexpr int checkRoom = 20;  // left of the text, where the check mark goes
constexpr int rightRoom = 16;
constexpr int border = 1;
constexpr COLORREF menuFace = RGB(240, 240, 240);
constexpr COLORREF menuText = RGB(0, 0, 0);
constexpr COLORREF greyedText = RGB(109, 109, 109);
constexpr COLORREF edge = RGB(151, 151, 151);

// The face the system draws its menus in, near enough.
HFONT createMenuFont() {
  LOGFONTA face{};
  face.lfHeight = -12;
  face.lfWeight = FW_NORMAL;
  std::snprintf(face.lfFaceName, sizeof face.lfFaceName, "%s", "Arial");
  return CreateFontIndirectA(&face);
}

// The tick is drawn twice, the second time a pixel lower, to make it two pixels thick. For a place
// whose corner is (1, 1) the first pass runs from (7, 10) down to (10, 13) and up towards (16, 7).
void drawCheck(HDC dc, const RECT& place, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = SelectObject(dc, pen);
  int x = place.left + 6, y = place.top + itemHeight / 2;
  for (int d = 0; d < 2; ++d) {
    MoveToEx(dc, x, y + d, nullptr);
    LineTo(dc, x + 3, y + 3 + d);
    LineTo(dc, x + 9, y - 3 + d);
  }
  // The pen has to leave the context before it is deleted, since GDI objects must not be deleted
  // while selected.
  SelectObject(dc, old);
  DeleteObject(pen);
}

void fill(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// The next item the keys can light, going one way round from an item (or,
// from none, from the end the way starts at).
int step(const std::vector<MenuItem>& items, int from, int direction) {
  int n = static_cast<int>(items.size());
  int i = from;
  for (int tries = 0; tries < n; ++tries) {
    // Adding n keeps the remainder from going negative: going up from item 0 of 4 gives (0 - 1 +
    // 4) % 4 = 3. After n tries every item has been looked at once, so with nothing choosable the
    // light stays where it was, -1 included.
    i = i < 0 ? (direction > 0 ? 0 : n - 1) : (i + direction + n) % n;
    if (isChoosable(items[i])) return i;
  }
  return from;
}

}  // namespace

// Items go down in columns; a break starts the next column to the right.
// They are measured in a context of their own, since the picture's size
// follows from them.
MenuOnScreen::MenuOnScreen(const std::vector<MenuItem>& menuItems, UINT flags)
    : items(menuItems), rightChooses((flags & TPM_RIGHTBUTTON) != 0) {
  {
    HDC screenContext = GetDC(nullptr);
    HDC measure = CreateCompatibleDC(screenContext);
    HFONT measureFont = createMenuFont();
    HGDIOBJ old = SelectObject(measure, measureFont);
    std::vector<int> columnOf(items.size(), 0);
    std::vector<int> columnWidths(1, 0);
    int column = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      // A break on the very first item is ignored, as it would leave an empty column before it.
      if (i > 0 && (items[i].flags & (MF_MENUBREAK | MF_MENUBARBREAK))) {
        ++column;
        columnWidths.push_back(0);
      }
      columnOf[i] = column;
      RECT measured{0, 0, 0, 0};
      if (!items[i].text.empty())
        DrawTextA(measure, items[i].text.c_str(), static_cast<int>(items[i].text.size()), &measured,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
      // An item without text still asks for 20 + 16 = 36 pixels, so a column of separators alone
      // has a width.
      columnWidths[column] =
          std::max(columnWidths[column], checkRoom + static_cast<int>(measured.right - measured.left) + rightRoom);
    }
    std::vector<int> left(columnWidths.size(), border);
    // Each column starts where the one before it ends: widths of 80 and 60 put the columns at 1
    // and 81, and the menu comes out 81 + 60 + 1 = 142 wide.
    for (size_t c = 1; c < columnWidths.size(); ++c) left[c] = left[c - 1] + columnWidths[c - 1];
    std::vector<int> y(columnWidths.size(), border);
    for (size_t i = 0; i < items.size(); ++i) {
      int c = columnOf[i];
      int h = (items[i].flags & MF_SEPARATOR) ? separatorHeight : itemHeight;
      places.push_back(RECT{left[c], y[c], left[c] + columnWidths[c], y[c] + h});
      y[c] += h;
      // The tallest column decides the height, since each column keeps its own running y.
      menuHeight = std::max(menuHeight, y[c] + border);
    }
    menuWidth = left.back() + columnWidths.back() + border;
    // With no items the loop sets no height; this makes it 3, so that the bitmap is not asked for
    // with a height of zero.
    menuHeight = std::max(menuHeight, 2 * border + 1);
    SelectObject(measure, old);
    DeleteObject(measureFont);
    DeleteDC(measure);
    ReleaseDC(nullptr, screenContext);
  }
  screen = GetDC(nullptr);
  dc = CreateCompatibleDC(screen);
  // Made from the screen's context, not from dc: a new memory context holds a monochrome bitmap,
  // and a bitmap compatible with it would be monochrome too.
  bitmap = CreateCompatibleBitmap(screen, menuWidth, menuHeight);
  oldBitmap = SelectObject(dc, bitmap);
  font = createMenuFont();
  oldFont = SelectObject(dc, font);
}

MenuOnScreen::~MenuOnScreen() {
  // The old font and bitmap go back in first, so that neither object is still selected when it is
  // deleted.
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(font);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

const uint32_t* MenuOnScreen::draw() {
  // The whole picture is repainted each time, which also wipes the previous highlight. The face,
  // filled one pixel further in, leaves the edge colour showing as a frame.
  fill(dc, RECT{0, 0, menuWidth, menuHeight}, edge);
  fill(dc, RECT{border, border, menuWidth - border, menuHeight - border}, menuFace);
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    const RECT& place = places[i];
    if (item.flags & MF_SEPARATOR) {
      // One pixel high at top + 3, the middle of the separator's seven rows.
      fill(dc, RECT{place.left + 2, place.top + separatorHeight / 2, place.right - 2,
                    place.top + separatorHeight / 2 + 1},
           edge);
      continue;
    }
    bool isLit = static_cast<int>(i) == lit;
    if (isLit) fill(dc, place, GetSysColor(COLOR_HIGHLIGHT));
    COLORREF color = !isChoosable(item) ? greyedText : isLit ? GetSysColor(COLOR_HIGHLIGHTTEXT) : menuText;
    if (item.flags & MF_CHECKED) drawCheck(dc, place, color);
    SetTextColor(dc, color);
    RECT text{place.left + checkRoom, place.top, place.right - rightRoom, place.bottom};
    DrawTextA(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  }
  // The pixels belong to the bitmap, so the pointer is good only while this menu lives; it is null
  // if the bitmap could not be made.
  gdi::Bitmap* b = gdi::findBitmap(bitmap);
  return b ? b->pixels.data() : nullptr;
}

int MenuOnScreen::itemAt(int x, int y) const {
  for (size_t i = 0; i < places.size(); ++i) {
    const RECT& r = places[i];
    // Right and bottom edges are left out, so a point on the line between two items belongs to
    // just one. A separator or greyed item answers -1, the same as a point outside.
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom && isChoosable(items[i]))
      return static_cast<int>(i);
  }
  return -1;
}

void MenuOnScreen::choose(int item) {
  chosenId = items[item].id;
  taken = true;
  done = true;
}

bool MenuOnScreen::pointerMoved(int x, int y) {
  int over = itemAt(x, y);
  // Stays set once the pointer has been over a choosable item, even if it leaves again;
  // buttonReleased relies on it.
  if (over >= 0) moved = true;
  if (over == lit) return false;
  lit = over;
  return true;
}

void MenuOnScreen::buttonPressed(int x, int y) {
  // A press elsewhere closes the menu, choosing nothing.
  if (!inside(x, y)) done = true;
  else pressedInside = true;
}

void MenuOnScreen::buttonReleased(unsigned button, int x, int y) {
  const bool counts = button == MouseLeft || (rightChooses && button == MouseRight);
  // Releasing the press that opened the menu before going over it leaves
  // the menu open for a click.
  if (!counts || (!moved && !pressedInside)) return;
  int over = itemAt(x, y);
  // A release on a separator or greyed item, being inside, leaves the menu open.
  if (over >= 0) choose(over);
  else if (!inside(x, y)) done = true;
}

bool MenuOnScreen::keyPressed(Key key) {
  switch (key) {
    case Close: done = true; return false;
    // Answers true even when step() found nowhere else to go, which costs a redraw but shows
    // nothing wrong.
    case Up: lit = step(items, lit, -1); return true;
    case Down: lit = step(items, lit, 1); return true;
    case Choose:
      if (lit >= 0) choose(lit);
      return false;
  }
  return false;
}

// The caller's id is left untouched when nothing was chosen.
bool MenuOnScreen::chose(UINT_PTR& id) const {
  if (taken) id = chosenId;
  return taken;
}

}  // namespace headless
