// Text between plxhost's own, UTF-8 throughout, and the wide-character
// (UTF-16) calls of Windows, which alone take every file name.
#pragma once

#include <string>

std::wstring widened(const std::string& text);
std::string narrowed(const wchar_t* text);
