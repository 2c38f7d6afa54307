// Window text through the window's own procedure, so that a control (or a
// procedure subclassing it) answers for its text; the default procedure
// answers from the window's record.
#include "platform/headless/window_table.h"
#include "platform/win32.h"

#include <algorithm>

namespace headless {

// Reads and changes a window's text by sending messages, not by touching the record directly. The
// three public calls check the window and send WM_GETTEXT, WM_SETTEXT or WM_GETTEXTLENGTH to its
// current procedure. A message handed on to this function is answered from the text kept in the
// window's record.
LRESULT defaultTextMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = findWindow(window);
  if (!w) return 0;
  switch (message) {
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      return TRUE;
    case WM_GETTEXT: {
      char* out = reinterpret_cast<char*>(lParam);
      if (!out || wParam == 0) return 0;
      // One place is kept for the terminator: with wParam 4 and the text "Hello", "Hel" is copied
      // and 3 is returned.
      size_t n = std::min(w->text.size(), static_cast<size_t>(wParam) - 1);
      w->text.copy(out, n);
      out[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    default: return 0;
  }
}

}  // namespace headless

int GetWindowTextA(HWND window, LPSTR text, int maxCount) {
  if (!text || maxCount <= 0) return 0;
  text[0] = '\0';
  if (!IsWindow(window)) return 0;
  LRESULT copied = SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                reinterpret_cast<LPARAM>(text));
  // The length comes from the window's own procedure, so one outside 0 to maxCount - 1 counts as
  // no text before it is used as an index.
  if (copied < 0 || copied >= maxCount) copied = 0;
  text[copied] = '\0';
  return static_cast<int>(copied);
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  if (!IsWindow(window)) return FALSE;
  LRESULT done = SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
  return done ? TRUE : FALSE;
}

int GetWindowTextLengthA(HWND window) {
  if (!IsWindow(window)) return 0;
  return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}
