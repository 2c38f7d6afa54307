#include "tools/plxhost/loader/windows_error.h"

#include "tools/plxhost/loader/wide_text.h"

#include <windows.h>

std::string windowsErrorText(unsigned long code, const std::string& subject) {
  // Wide, so that a system in any language says it in UTF-8 as plxhost writes.
  wchar_t buffer[512] = L"";
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, code, 0, buffer, 512, nullptr);
  std::string text = length < 512 ? narrowed(buffer) : std::string();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                           text.back() == '.'))
    text.pop_back();
  if (text.empty()) return "error " + std::to_string(code);
  // Inserts are ignored above, so they stand in the text as written.
  const std::string name = subject.empty() ? "the file" : subject;
  for (size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at + name.size()))
    text.replace(at, 2, name);
  return text;
}

std::string lastWindowsError(const std::string& subject) {
  return windowsErrorText(GetLastError(), subject);
}
