/*
 * Swaps a painted text for a system edit field while the user types, then takes the typed text
 * back. A click makes the entry the frame's focus view and onFocusGained creates the field; Enter
 * or a loss of keyboard focus reaches editFieldProc, which calls onFocusLost to read the text,
 * destroy the field, tell the listener and repaint. The frame's focus view and editWindow together
 * say whether an edit is in progress, and the order in which they change keeps nested calls from
 * committing twice.
 */
#include "widgets/value_entry.h"

#include "host/entry_point.h"
#include "host/gui_editor_base.h"
#include "widgets/canvas.h"
#include "widgets/editor_frame.h"
#include "widgets/font_table.h"
#include "widgets/value_listener.h"

#include <cstdio>
#include <cstring>

WNDPROC editFieldDefaultProc = nullptr;

namespace {
// At most 255 characters, always terminated.
void copyText(char* to, const char* from) {
  // The text is an argument and not the format, so percent signs in it are copied unchanged.
  std::snprintf(to, displayTextSize, "%s", from);
}
}  // namespace

ValueEntry::ValueEntry(const Rect& bounds, ValueListener* owner, int32_t entryTag,
                       const char* initialText, ResourceBitmap* background, int32_t displayStyle)
    : ValueDisplay(bounds, background, displayStyle),
      editBrush(nullptr),
      editWindow(nullptr),
      editFont(nullptr),
      text(),
      textFormatter(nullptr),
      textFormatterWithData(nullptr),
      clickPending(false),
      lastClickTime(0) {
  // The base constructor sets no listener and tag 0, so both are filled in here.
  listener = owner;
  tag = entryTag;
  if (initialText) copyText(text, initialText);
}

ValueEntry::~ValueEntry() {
  // An entry destroyed with its field open closes the field without
  // committing; the field must not find the entry any more.
  if (editWindow) {
    SetWindowLongPtrA(editWindow, GWLP_USERDATA, 0);
    DestroyWindow(editWindow);
  }
  // The font is deleted after the window that was using it. A brush handed over through
  // setEditBrush belongs to the entry and is deleted with it.
  if (editFont) DeleteObject(editFont);
  if (editBrush) DeleteObject(editBrush);
}

void ValueEntry::setText(const char* newText) {
  if (!newText) return;
  // The comparison uses the shortened copy, so a 300-character text whose first 255 characters are
  // already stored counts as unchanged.
  char stored[displayTextSize];
  copyText(stored, newText);
  if (std::strcmp(stored, text) == 0) return;
  std::memcpy(text, stored, sizeof text);
  setDirty(true);
}

void ValueEntry::getText(char* out) const {
  // Copies the whole 256-byte array whatever the length of the text, which is why the buffer must
  // have the full size.
  if (out) std::memcpy(out, text, sizeof text);
}

void ValueEntry::setTextFormatterWithData(TextFormatDataFunction function, void* data) {
  textFormatterWithData = function;
  // This is the same userData that setValueToTextWithData stores, so the later of the two calls
  // decides it for both.
  userData = data;
}

void ValueEntry::setTextFormatter(TextFormatFunction function) { textFormatter = function; }

// The formatter changes only what is painted; the edit field opens with the stored text, and what
// is typed is stored unformatted.
void ValueEntry::draw(Canvas* canvas) {
  char shown[displayTextSize] = "";
  if (textFormatterWithData) textFormatterWithData(text, shown, userData);
  else if (textFormatter) textFormatter(text, shown);
  else copyText(shown, text);
  shown[displayTextSize - 1] = '\0';
  drawText(canvas, shown, nullptr);
}

void ValueEntry::onMouseDown(Canvas* canvas, Point&) {
  if (!canvas || !frame || !isMouseEnabled()) return;
  if (!(canvas->getMouseButtons() & MouseLeft)) return;
  if (frame->getFocusView() == this) return;
  // Without an editor behind the frame, a single click opens the field even when the double-click
  // style is set.
  if ((style & StyleDoubleClickEdit) && frame->getEditor()) {
    uint32_t interval = GetDoubleClickTime();
    uint32_t now = GetTickCount();
    if (!clickPending) {
      clickPending = true;
      lastClickTime = now;
      return;
    }
    clickPending = false;
    // The elapsed time in unsigned arithmetic stays right when the tick
    // counter wraps between the two clicks.
    if (now - lastClickTime >= interval) return;  // too slow: the next click is a first one again
  }
  // The focus view is set before the field exists because onFocusLost commits only for the entry
  // the frame regards as focused.
  frame->setFocusView(this);
  onFocusGained(canvas);
}

void ValueEntry::onFocusGained(Canvas* canvas) {
  if (!frame || editWindow) return;
  DWORD align = textAlign == AlignLeft ? ES_LEFT : textAlign == AlignRight ? ES_RIGHT : ES_CENTER;
  Rect r = bounds;
  // Moves the rectangle by the canvas offset to place the child window; without a canvas the
  // bounds are used as they are.
  if (canvas) {
    r.left += canvas->offset.x;
    r.right += canvas->offset.x;
    r.top += canvas->offset.y;
    r.bottom += canvas->offset.y;
  }
  editWindow = CreateWindowExA(0, "EDIT", text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | align,
                               r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1,
                               frame->getWindow(), nullptr, moduleInstance, nullptr);

  const FontTableEntry& face = fontTableEntry(fontId);
  LOGFONTA description;
  std::memset(&description, 0, sizeof description);
  // A negative height asks GDI for a character height rather than a cell height, so size 12 is
  // passed as -12.
  description.lfHeight = -face.size;
  description.lfWeight = FW_NORMAL;
  description.lfCharSet = ANSI_CHARSET;
  description.lfOutPrecision = OUT_STRING_PRECIS;
  description.lfClipPrecision = CLIP_STROKE_PRECIS;
  description.lfQuality = DEFAULT_QUALITY;
  description.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  std::snprintf(description.lfFaceName, sizeof description.lfFaceName, "%s", face.faceName);
  editFont = CreateFontIndirectA(&description);
  editBrush = nullptr;

  // The user data must be in place before editFieldProc is installed, since the procedure finds
  // its entry through it.
  SetWindowLongPtrA(editWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // The edit control does not take over the font, so the entry keeps the handle and deletes it
  // once the field is gone.
  SendMessageA(editWindow, WM_SETFONT, reinterpret_cast<WPARAM>(editFont), TRUE);
  SendMessageA(editWindow, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(0, 0));
  SendMessageA(editWindow, EM_SETSEL, 0, -1);
  SetFocus(editWindow);
  editFieldDefaultProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(editWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editFieldProc)));
}

void ValueEntry::onFocusLost(Canvas* canvas) {
  if (!editWindow || !frame || frame->getFocusView() != this) return;
  // The frame tells this entry again, which then finds itself unfocused.
  frame->setFocusView(nullptr);

  char before[displayTextSize];
  std::memcpy(before, text, sizeof text);
  GetWindowTextA(editWindow, text, displayTextSize);
  // Destroying a focused field sends WM_KILLFOCUS into editFieldProc while this call is still
  // running; the nested onFocusLost returns because the focus view is already cleared.
  DestroyWindow(editWindow);
  if (editFont) DeleteObject(editFont);
  if (editBrush) DeleteObject(editBrush);
  editFont = nullptr;
  editBrush = nullptr;

  HWND window = frame->getWindow();
  HDC dc = nullptr;
  Canvas* drawOn = canvas;
  // editFieldProc passes no canvas, so a temporary one is built on the window's device context. It
  // is deleted before that context is released.
  if (!drawOn) {
    dc = GetDC(window);
    drawOn = new Canvas(frame, dc, window);
  }
  // The listener runs before the repaint, so a text it sets from there is the one drawn.
  if (std::strcmp(before, text) != 0 && listener) listener->valueChanged(drawOn, this);
  draw(drawOn);
  if (!canvas) {
    delete drawOn;
    ReleaseDC(window, dc);
  }
  editWindow = nullptr;
}

LRESULT CALLBACK ValueEntry::editFieldProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  if (message == WM_KILLFOCUS || (message == WM_KEYDOWN && wParam == VK_RETURN)) {
    auto* entry = reinterpret_cast<ValueEntry*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (entry) {
      // Taking the text tells the host, which may close the editor there.
      GuiEditorBase* editor = entry->frame ? entry->frame->getEditor() : nullptr;
      // The gesture encloses the commit, so the listener's report of the new text falls between
      // its begin and end.
      if (editor) editor->beginGesture();
      entry->onFocusLost(nullptr);
      if (entry->frame) entry->frame->setFocusView(nullptr);
      if (editor) editor->endGesture();
    }
  }
  return CallWindowProcA(editFieldDefaultProc, window, message, wParam, lParam);
}
