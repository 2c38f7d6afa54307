/*
 * Cuts names at the last slash or backslash on every system; extensionOf works on what fileName
 * leaves, so dots in folder names do not count.
 */
#include "tools/plxhost/files/file_names.h"

#include <cctype>

std::string fileName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string extensionOf(const std::string& path) {
  const std::string name = fileName(path);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::string();
  // "a.b/song.tar.GZ" gives ".gz", and "song." gives ".".
  std::string extension = name.substr(dot);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}
