// Short (8.3) paths of the headless stand-in, made up from the long names
// since the host file system keeps none.
#include "platform/headless/file_names.h"
#include "platform/win32.h"

#include <cctype>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace headless {
namespace {

// Short names are worked out from the long ones each time and never stored. GetShortPathNameA
// therefore first runs longPathOf, which finds the real name behind a short one by shortening the
// directory's entries and comparing, then checks that the path exists and shortens it part by
// part. Both passes split with partsOf, which keeps the separators, so slashes and backslashes
// come out as they went in.
bool isShortNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("$%'-_@~`!(){}^#&", c);
}

// The split is at the first dot, so a second dot lands in the extension and fails the character
// test: "a.b.c" is not short, nor is "name." with its empty extension.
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

// The limit counts kept characters only: "a+b c" gives "A_BC", the space being dropped and the
// plus replaced.
std::string usableCapitals(const std::string& text, size_t limit) {
  std::string result;
  for (char c : text) {
    if (result.size() == limit) break;
    if (c == ' ' || c == '.') continue;
    result += isShortNameCharacter(c) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '_';
  }
  return result;
}

bool exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// Splits a path into its names and the separators after them.
struct PathPart {
  std::string name;
  std::string separator;
};
std::vector<PathPart> partsOf(const std::string& path) {
  std::vector<PathPart> parts;
  size_t start = 0;
  for (;;) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) {
      parts.push_back({path.substr(start), ""});
      return parts;
    }
    parts.push_back({path.substr(start, end - start), path.substr(end, 1)});
    start = end + 1;
  }
}

}  // namespace

// "My Song.trem.bak" becomes "MYSONG~1.BAK": six characters of the base, three of the last
// extension. Names that already fit keep their case.
std::string shortNameOf(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || isShortName(name)) return name;
  size_t dot = name.rfind('.');
  // A leading dot starts no extension, so ".profile2" becomes "PROFIL~1".
  std::string base = usableCapitals(name.substr(0, dot == 0 ? name.size() : dot), 6);
  std::string extension =
      (dot == std::string::npos || dot == 0) ? "" : usableCapitals(name.substr(dot + 1), 3);
  std::string result = (base.empty() ? std::string("_") : base) + "~1";
  if (!extension.empty()) result += "." + extension;
  return result;
}

std::string longPathOf(const std::string& path) {
  std::string result;
  for (const PathPart& part : partsOf(path)) {
    std::string name = part.name;
    // The result so far ends in a separator and names the directory to search. A name found
    // nowhere stays as given.
    if (!name.empty() && !exists(result + name)) {
      if (DIR* dir = opendir(result.empty() ? "." : result.c_str())) {
        while (dirent* entry = readdir(dir)) {
          if (strcasecmp(shortNameOf(entry->d_name).c_str(), name.c_str()) == 0) {
            name = entry->d_name;
            break;
          }
        }
        closedir(dir);
      }
    }
    result += name + part.separator;
  }
  return result;
}

}  // namespace headless

DWORD GetShortPathNameA(LPCSTR longPath, LPSTR shortPath, DWORD size) {
  if (!longPath) return 0;
  std::string path = headless::longPathOf(longPath);
  if (!headless::exists(path)) return 0;
  std::string result;
  for (const headless::PathPart& part : headless::partsOf(path))
    result += headless::shortNameOf(part.name) + part.separator;
  // A missing or small buffer gets the size needed with the terminator, success the length without
  // it: 13 against 12 for "MYSONG~1.BAK".
  if (!shortPath || size <= result.size()) return static_cast<DWORD>(result.size() + 1);
  std::memcpy(shortPath, result.c_str(), result.size() + 1);
  return static_cast<DWORD>(result.size());
}
