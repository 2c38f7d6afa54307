/*
 * Converts by calling Windows twice, first without a buffer to learn the size, then to fill a
 * string of that size; a failed sizing call gives an empty text.
 */
#include "tools/plxhost/loader/wide_text.h"

#include <windows.h>

std::wstring widened(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0);
  if (size <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], size);
  return wide;
}

std::string narrowed(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return std::string();
  std::string converted(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &converted[0], size, nullptr, nullptr);
  // The size counts the terminator, as the length was passed as -1: "ab" gives 3, cut to 2 here.
  converted.resize(static_cast<size_t>(size - 1));
  return converted;
}
