/*
 * Fetches the system's message for an error code and trims it, so that callers can place it inside
 * a sentence.
 */
#include "tools/plxhost/windows_error.h"

#include <windows.h>

std::string windowsErrorText(unsigned long code) {
  char buffer[512] = "";
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, code, 0, buffer, sizeof buffer, nullptr);
  // A failed lookup gives length 0, so the text stays empty and the number is answered.
  std::string text(buffer, length < sizeof buffer ? length : 0);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                           text.back() == '.'))
    text.pop_back();
  return text.empty() ? "error " + std::to_string(code) : text;
}

std::string lastWindowsError() { return windowsErrorText(GetLastError()); }
