// Window text through the window's own procedure, so that a control (or a
// procedure subclassing it) answers for its text.
#include "platform/win32.h"

#include <cstring>

int GetWindowTextA(HWND window, LPSTR text, int maxCount) {
  if (!text || maxCount <= 0) return 0;
  text[0] = '\0';
  if (!IsWindow(window)) return 0;
  LRESULT copied = SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                reinterpret_cast<LPARAM>(text));
  if (copied < 0 || copied >= maxCount) copied = 0;
  text[copied] = '\0';
  return static_cast<int>(copied);
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  if (!IsWindow(window)) return FALSE;
  return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE
                                                                                          : FALSE;
}

int GetWindowTextLengthA(HWND window) {
  if (!IsWindow(window)) return 0;
  return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}
