// Short (8.3) paths of the headless stand-in, made up from the long names
// since the host file system keeps none.
#include "platform/win32.h"

#include <cctype>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

bool isShortNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("$%'-_@~`!(){}^#&", c);
}

bool isShortName(const std::string& name) {
  size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  if (dot != std::string::npos && extension.empty()) return false;
  for (char c : base + extension)
    if (!isShortNameCharacter(c)) return false;
  return true;
}

std::string usableCapitals(const std::string& text, size_t limit) {
  std::string result;
  for (char c : text) {
    if (result.size() == limit) break;
    if (c == ' ' || c == '.') continue;
    result += isShortNameCharacter(c) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '_';
  }
  return result;
}

std::string shortNameOf(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || isShortName(name)) return name;
  size_t dot = name.rfind('.');
  std::string base = usableCapitals(name.substr(0, dot == 0 ? name.size() : dot), 6);
  std::string extension = (dot == std::string::npos || dot == 0) ? "" : usableCapitals(name.substr(dot + 1), 3);
  std::string result = (base.empty() ? std::string("_") : base) + "~1";
  if (!extension.empty()) result += "." + extension;
  return result;
}

}  // namespace

DWORD GetShortPathNameA(LPCSTR longPath, LPSTR shortPath, DWORD size) {
  struct stat info;
  if (!longPath || stat(longPath, &info) != 0) return 0;
  std::string path(longPath), result;
  size_t start = 0;
  for (;;) {
    size_t end = path.find_first_of("/\\", start);
    result += shortNameOf(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    result += path[end];
    start = end + 1;
  }
  if (!shortPath || size <= result.size()) return static_cast<DWORD>(result.size() + 1);
  std::memcpy(shortPath, result.c_str(), result.size() + 1);
  return static_cast<DWORD>(result.size());
}
