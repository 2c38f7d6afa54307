/*
 * Draws lines, rectangles and text into a GDI device context, and reads the mouse relative to a
 * window. The constructor remembers the objects selected in the context, then installs a pen and a
 * brush of its own through the setters. Each setter makes a new object, selects it and only then
 * deletes the one before. The destructor puts the remembered objects back. Drawing calls add the
 * offset to their coordinates, while the mouse position uses the window's origin instead.
 */
#include "widgets/canvas.h"

#include "widgets/font_table.h"

#include <cstring>

Canvas::Canvas(EditorFrame* owner, HDC context, HWND windowHandle)
    : windowOrigin(0, 0),
      offset(0, 0),
      dc(context),
      window(windowHandle),
      frame(owner),
      fontSize(0),
      fontId(0),
      fontColor(ColorWhite),
      lineWidth(1),
      frameColor(ColorWhite),
      fillColor(ColorBlack),
      lineStyle(LineSolid),
      brush(nullptr),
      pen(nullptr),
      font(nullptr),
      savedBrush(nullptr),
      savedPen(nullptr),
      savedFont(nullptr),
      penStyle(PS_SOLID) {
  if (dc) {
    // Saved before the setters below select objects of this class, or the originals could not be
    // put back.
    savedBrush = static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH));
    savedPen = static_cast<HPEN>(GetCurrentObject(dc, OBJ_PEN));
    savedFont = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
    SetBkMode(dc, TRANSPARENT);
  }
  if (window) {
    RECT r;
    // Read once, in screen coordinates, for getMouseLocation; a window moved later does not change
    // it.
    if (GetWindowRect(window, &r)) windowOrigin = Point(r.left, r.top);
  }
  if (dc) {
    setFrameColor(frameColor);
    setLineStyle(lineStyle);
    setFillColor(fillColor);
    setFontColor(fontColor);
  }
}

Canvas::~Canvas() {
  // The originals are selected again first, because GDI does not delete a pen or brush that a
  // context still holds.
  if (savedBrush) SelectObject(dc, savedBrush);
  if (savedPen) SelectObject(dc, savedPen);
  if (savedFont) SelectObject(dc, savedFont);
  if (brush) DeleteObject(brush);
  if (pen) DeleteObject(pen);
  if (font) DeleteObject(font);
}

void Canvas::moveTo(const Point& p) { MoveToEx(dc, p.x + offset.x, p.y + offset.y, nullptr); }

void Canvas::lineTo(const Point& p) { LineTo(dc, p.x + offset.x, p.y + offset.y); }

// LineTo leaves out its end point, and the next side draws it. The right and bottom edges are
// therefore included: 0, 0, 10, 5 touches columns 0 to 10 and rows 0 to 5.
void Canvas::drawRect(const Rect& r) {
  int x1 = r.left + offset.x, y1 = r.top + offset.y;
  int x2 = r.right + offset.x, y2 = r.bottom + offset.y;
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y1);
  LineTo(dc, x2, y2);
  LineTo(dc, x1, y2);
  LineTo(dc, x1, y1);
}

void Canvas::fillRect(const Rect& r) {
  HGDIOBJ previousPen = SelectObject(dc, GetStockObject(NULL_PEN));
  // FillRect leaves out the right and bottom edges, so 0, 0, 10, 5 fills columns 1 to 9 and rows 1
  // to 4, just inside a one-pixel frame from drawRect.
  RECT inside{r.left + 1 + offset.x, r.top + 1 + offset.y, r.right + offset.x, r.bottom + offset.y};
  FillRect(dc, &inside, brush);
  if (previousPen) SelectObject(dc, previousPen);
}

void Canvas::drawPoint(const Point& p, Color color) {
  SetPixel(dc, p.x + offset.x, p.y + offset.y, color.toColorRef());
}

// Builds the pen from the current style, width and colour together, so a change to one keeps the
// others.
void Canvas::makePen() {
  LOGPEN description{};
  description.lopnStyle = static_cast<UINT>(penStyle);
  description.lopnWidth.x = lineWidth;
  description.lopnColor = frameColor.toColorRef();
  HPEN made = CreatePenIndirect(&description);
  // A pen that cannot be made leaves the current one selected and owned.
  if (!made) return;
  // Selecting the new pen releases the old one from the context, which allows it to be deleted.
  SelectObject(dc, made);
  if (pen) DeleteObject(pen);
  pen = made;
}

void Canvas::setFrameColor(Color color) {
  frameColor = color;
  makePen();
}

void Canvas::setLineStyle(int32_t style) {
  lineStyle = style;
  // Any style other than LineDotted draws solid.
  penStyle = (style == LineDotted) ? PS_DOT : PS_SOLID;
  makePen();
}

void Canvas::setFillColor(Color color) {
  fillColor = color;
  // Opaque text is drawn on this background, so it follows the fill colour.
  SetBkColor(dc, color.toColorRef());
  LOGBRUSH description{};
  description.lbStyle = BS_SOLID;
  description.lbColor = color.toColorRef();
  description.lbHatch = 0;
  HBRUSH made = CreateBrushIndirect(&description);
  if (!made) return;  // the old brush stays selected
  SelectObject(dc, made);
  if (brush) DeleteObject(brush);
  brush = made;
}

void Canvas::setFontColor(Color color) {
  fontColor = color;
  SetTextColor(dc, color.toColorRef());
}

void Canvas::setFont(int32_t id, int32_t size, int32_t style) {
  // An id outside the table falls back to entry 0 instead of reading past its ends.
  if (id < 0 || id >= fontTableSize) id = 0;
  fontId = id;
  const FontTableEntry& entry = fontTable[id];
  // Size 0 asks for the entry's own size.
  if (size == 0) size = entry.size;
  fontSize = size;

  LOGFONTA description;
  std::memset(&description, 0, sizeof description);
  description.lfHeight = -size;  // a character height, not a cell height
  description.lfWeight = (style & FontBold) ? FW_BOLD : FW_NORMAL;
  description.lfItalic = (style & FontItalic) ? 1 : 0;
  description.lfUnderline = (style & FontUnderline) ? 1 : 0;
  description.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  // Copies at most LF_FACESIZE - 1 characters; the cleared structure supplies the ending zero for
  // a longer name.
  std::strncpy(description.lfFaceName, entry.faceName, LF_FACESIZE - 1);
  if (id == 7) description.lfPitchAndFamily = DEFAULT_PITCH | FF_DECORATIVE;
  // Entry 0 is bold whatever the style asks for, so this must follow the weight set above.
  if (id == 0) description.lfWeight = FW_BOLD;
  description.lfCharSet = ANSI_CHARSET;
  description.lfOutPrecision = OUT_STRING_PRECIS;
  description.lfClipPrecision = CLIP_STROKE_PRECIS;
  description.lfQuality = DEFAULT_QUALITY;

  HFONT made = CreateFontIndirectA(&description);
  // A font that cannot be made leaves the current one selected and owned.
  if (!made) return;
  SelectObject(dc, made);
  if (font) DeleteObject(font);
  font = made;
}

void Canvas::drawString(const char* text, const Rect& r, bool opaque, int32_t align) {
  if (!text) return;
  RECT box{r.left + offset.x, r.top + offset.y, r.right + offset.x, r.bottom + offset.y};
  SetBkMode(dc, opaque ? OPAQUE : TRANSPARENT);
  // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX draws an ampersand as it
  // is.
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  // Any other alignment counts as left and starts one pixel in.
  if (align == AlignCenter) format |= DT_CENTER;
  else if (align == AlignRight) format |= DT_RIGHT;
  else box.left += 1;
  DrawTextA(dc, text, static_cast<int>(std::strlen(text)), &box, format);
  // Restores the transparent mode the constructor set.
  SetBkMode(dc, TRANSPARENT);
}

int32_t Canvas::getMouseButtons() {
  // The place in this list is the bit in the answer: left button 1, middle 2, right 4, Shift 8,
  // Control 16, Alt 32. The left button with Control held gives 17.
  static const int keys[] = {VK_LBUTTON, VK_MBUTTON, VK_RBUTTON, VK_SHIFT, VK_CONTROL, VK_MENU};
  int32_t buttons = 0;
  for (int i = 0; i < 6; ++i)
    if (static_cast<uint16_t>(GetAsyncKeyState(keys[i])) & 0x8000u) buttons |= 1 << i;
  return buttons;
}

void Canvas::getMouseLocation(Point& p) {
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  // A cursor at 500, 300 with the window at 420, 260 gives 80, 40; the drawing offset is not taken
  // off.
  p = Point(cursor.x - windowOrigin.x, cursor.y - windowOrigin.y);
}
