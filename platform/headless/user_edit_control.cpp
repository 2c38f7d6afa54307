// The system "EDIT" control of the headless stand-in: one line of text kept
// as the window text, a selection with a caret at its end, a font, margins,
// typed characters and a few editing keys. It paints in the colours its
// parent gives it in answer to WM_CTLCOLOREDIT, the selection highlighted
// while it has the focus.
#include "platform/headless/never_destroyed_table.h"
#include "platform/headless/window_table.h"
#include "platform/win32.h"

#include <algorithm>
#include <map>
#include <string>

namespace headless {
namespace {

// Runs a single-line text field whose text lives in the window's own record, while selection,
// font, margins, focus and scroll sit in a table keyed by window handle. WM_CREATE makes the entry
// and WM_NCDESTROY removes it; other messages without an entry go to DefWindowProcA. Typing,
// deleting and EM_REPLACESEL meet in replaceSelection, and edits only invalidate the window,
// leaving the drawing to WM_PAINT. The anchor and caret are byte offsets in either order, and must
// stay within the text because substr throws past its end.
struct EditState {
  size_t anchor = 0;  // where the selection starts
  size_t caret = 0;   // where it ends, and where typing goes
  HFONT font = nullptr;
  int leftMargin = 0;
  int rightMargin = 0;
  bool focused = false;
  int scroll = 0;  // pixels the text is moved left to keep the caret in view
};

std::map<HWND, EditState>& edits() {
  static NeverDestroyedTable<std::map<HWND, EditState>> table;
  return table.get();
}

// The pointer survives other windows coming and going, since map nodes do not move, but not this
// window's WM_NCDESTROY.
EditState* stateOf(HWND window) {
  auto it = edits().find(window);
  return it == edits().end() ? nullptr : &it->second;
}

size_t selectionStart(const EditState& s) { return std::min(s.anchor, s.caret); }
size_t selectionEnd(const EditState& s) { return std::max(s.anchor, s.caret); }

// A position taken from a message: negative ones mean the end of the text.
size_t positionFrom(LONG_PTR value, size_t length) {
  // In a text of 5 bytes, -1 and 99 both give 5, so the result is a valid substr position.
  if (value < 0) return length;
  return std::min(static_cast<size_t>(value), length);
}

void replaceSelection(HWND window, Window& w, EditState& s, const std::string& inserted) {
  // With "abcdef", anchor 4, caret 1 and "X" inserted, start is 1 and end 4: the text becomes
  // "aXef" and both offsets 2. Equal offsets make this a plain insertion, an empty string a
  // deletion.
  size_t start = selectionStart(s);
  size_t end = selectionEnd(s);
  w.text = w.text.substr(0, start) + inserted + w.text.substr(end);
  s.anchor = s.caret = start + inserted.size();
  invalidateWindow(window, nullptr);
}

// Measures the first length bytes in the font selected into the context, so the field's font has
// to be selected before. DT_CALCRECT sizes the rectangle without drawing, and DT_NOPREFIX counts
// an ampersand as an ordinary character.
int textWidth(HDC dc, const std::string& text, size_t length) {
  if (length == 0) return 0;
  RECT r{0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(length), &r,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return r.right - r.left;
}

void paint(HWND window, Window& w, EditState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (!dc) return;
  RECT client;
  GetClientRect(window, &client);
  // The parent may change the colours and supply the brush; without an
  // answer the field keeps the system's window colours.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageA(
      GetParent(window), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
      reinterpret_cast<LPARAM>(window)));
  if (!brush) brush = GetSysColorBrush(COLOR_WINDOW);
  FillRect(dc, &client, brush);

  // Selected ahead of the first measurement, so that widths and drawn text agree.
  HGDIOBJ previousFont = s.font ? SelectObject(dc, s.font) : nullptr;
  RECT area = client;
  area.left += s.leftMargin;
  area.right -= s.rightMargin;
  const std::string& text = w.text;
  int width = textWidth(dc, text, text.size());
  int room = area.right - area.left;
  int x = area.left;
  if (width <= room) {
    // Text that fits drops any scroll left from a longer one; alignment styles matter only here.
    s.scroll = 0;
    if (w.style & ES_RIGHT) x = area.right - width;
    else if (w.style & ES_CENTER) x = area.left + (room - width) / 2;
  } else {
    int caretX = textWidth(dc, text, s.caret);
    // Scrolls just far enough to show the caret. With room 100 and scroll 0, a caret at 130 gives
    // scroll 30; moving it back to 20 gives scroll 20, which puts it at the left edge.
    if (caretX - s.scroll > room) s.scroll = caretX - room;
    if (caretX < s.scroll) s.scroll = caretX;
    x = area.left - s.scroll;
  }
  // Keeps the text from painting over the parent's brush or, further down, the highlight.
  int oldMode = SetBkMode(dc, TRANSPARENT);
  RECT line{x, area.top, x + width, client.bottom};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &line,
            DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);

  size_t start = selectionStart(s), end = selectionEnd(s);
  if (s.focused && start < end) {
    RECT cell{0, 0, 0, 0};
    // The height of one character limits the highlight to the text line instead of the whole
    // field.
    DrawTextA(dc, "X", 1, &cell, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // Both edges are measured from the start of the text, so the marked part lands on the same
    // pixels as in the full line.
    RECT marked{x + textWidth(dc, text, start), area.top, x + textWidth(dc, text, end),
                area.top + (cell.bottom - cell.top)};
    HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    FillRect(dc, &marked, highlight);
    // This brush was created here and has to be deleted; the system colour brush used above is
    // not.
    DeleteObject(highlight);
    COLORREF oldColor = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    std::string part = text.substr(start, end - start);
    DrawTextA(dc, part.c_str(), static_cast<int>(part.size()), &marked,
              DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    SetTextColor(dc, oldColor);
  }
  SetBkMode(dc, oldMode);
  // The field's font belongs to whoever set it, so it must not stay selected in the context.
  if (previousFont) SelectObject(dc, previousFont);
  EndPaint(window, &ps);
}

LRESULT keyDown(HWND window, Window& w, EditState& s, WPARAM key) {
  size_t length = w.text.size();
  switch (key) {
    case VK_DELETE:
      // With nothing selected, Delete first selects the byte after the caret: in "ab" with caret 1
      // the anchor becomes 2 and "b" goes. At the end of the text it does nothing.
      if (selectionStart(s) == selectionEnd(s)) {
        if (s.caret >= length) return 0;
        s.anchor = s.caret + 1;
      }
      replaceSelection(window, w, s, "");
      return 0;
    case VK_LEFT: s.caret = s.caret > 0 ? s.caret - 1 : 0; break;
    case VK_RIGHT: s.caret = std::min(s.caret + 1, length); break;
    case VK_HOME: s.caret = 0; break;
    case VK_END: s.caret = length; break;
    default: return 0;
  }
  // Every caret move drops the selection, counting from the caret: anchor 1 and caret 4 both
  // become 3 on Left.
  s.anchor = s.caret;
  invalidateWindow(window, nullptr);
  return 0;
}

LRESULT character(HWND window, Window& w, EditState& s, WPARAM code) {
  unsigned char c = static_cast<unsigned char>(code);
  if (c == VK_BACK) {
    if (selectionStart(s) == selectionEnd(s)) {
      if (s.caret == 0) return 0;
      // Mirrors Delete: caret 3 sets the anchor to 2, and removing that one byte leaves both
      // offsets at 2.
      s.anchor = s.caret - 1;
    }
    replaceSelection(window, w, s, "");
  } else if (c >= 0x20) {
    // Return, Tab, Escape and the other control characters type nothing
    // into a single-line field.
    replaceSelection(window, w, s, std::string(1, static_cast<char>(c)));
  }
  return 0;
}

LRESULT CALLBACK editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Creation and destruction come before the lookup below, as the entry it needs is made and
  // erased here.
  if (message == WM_CREATE) {
    edits()[window] = EditState{};
    return 0;
  }
  if (message == WM_NCDESTROY) {
    edits().erase(window);
    return 0;
  }
  Window* w = findWindow(window);
  EditState* s = stateOf(window);
  if (!w || !s) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_SETTEXT:
      defaultTextMessage(window, message, wParam, lParam);
      // Offsets into the old text could lie beyond the end of a shorter new one.
      s->anchor = s->caret = 0;
      s->scroll = 0;
      invalidateWindow(window, nullptr);
      return TRUE;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return defaultTextMessage(window, message, wParam, lParam);
    case WM_SETFONT:
      // Only the handle is kept, and nothing here deletes it; null leaves the context's own font
      // in use.
      s->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) invalidateWindow(window, nullptr);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case EM_SETMARGINS:
      // Each flag guards its own side: EC_LEFTMARGIN alone with low word 4 and high word 9 sets
      // the left margin to 4 and ignores the 9.
      if (wParam & EC_LEFTMARGIN) s->leftMargin = LOWORD(lParam);
      if (wParam & EC_RIGHTMARGIN) s->rightMargin = HIWORD(lParam);
      invalidateWindow(window, nullptr);
      return 0;
    case EM_GETMARGINS: return MAKELONG(s->leftMargin, s->rightMargin);
    case EM_SETSEL: {
      // The message's numbers are 32-bit: -1 arrives as all bits set.
      LONG start = static_cast<LONG>(static_cast<DWORD>(wParam));
      LONG end = static_cast<LONG>(static_cast<DWORD>(lParam));
      if (start == -1) {
        s->anchor = s->caret;  // deselect, the caret stays
      } else {
        // 0 and -1 select everything with the caret at the end. The order is kept, so 5 and 2
        // leave the caret at 2.
        s->anchor = positionFrom(start, w->text.size());
        s->caret = positionFrom(end, w->text.size());
      }
      invalidateWindow(window, nullptr);
      return 0;
    }
    case EM_GETSEL: {
      DWORD start = static_cast<DWORD>(selectionStart(*s));
      DWORD end = static_cast<DWORD>(selectionEnd(*s));
      // Either pointer may be null. The packed result has 16 bits per offset, so larger ones come
      // whole only through the pointers.
      if (DWORD* out = reinterpret_cast<DWORD*>(wParam)) *out = start;
      if (DWORD* out = reinterpret_cast<DWORD*>(lParam)) *out = end;
      return MAKELONG(start, end);
    }
    case EM_REPLACESEL:
      // A null string inserts nothing, which deletes the selection.
      replaceSelection(window, *w, *s, lParam ? reinterpret_cast<const char*>(lParam) : "");
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = message == WM_SETFOCUS;
      invalidateWindow(window, nullptr);
      return 0;
    case WM_CHAR: return character(window, *w, *s, wParam);
    case WM_KEYDOWN: return keyDown(window, *w, *s, wParam);
    case WM_ERASEBKGND: return 1;  // the paint fills the whole field
    case WM_PAINT:
      paint(window, *w, *s);
      return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void registerSystemClasses() {
  // Repeated calls are harmless: once the class exists, nothing is registered again.
  if (classDescription("EDIT")) return;
  WNDCLASSA edit{};
  edit.lpfnWndProc = editProcedure;
  edit.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
  edit.lpszClassName = "EDIT";
  RegisterClassA(&edit);
}

}  // namespace headless
