#include "tools/plxhost/files/file_identity.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace {
std::string fullPath(const std::string& path) {
  // Made absolute first: a relative name with no existing part comes back
  // from weakly_canonical as it went in.
  // Names are UTF-8 on every system, as u8path reads them.
  std::error_code failed;
  const std::filesystem::path absolute =
      std::filesystem::absolute(std::filesystem::u8path(path), failed);
  if (failed) return path;
  std::filesystem::path full = std::filesystem::weakly_canonical(absolute, failed);
  if (failed) full = absolute.lexically_normal();
  std::string text = full.u8string();
#ifdef _WIN32
  // File names on Windows are compared without regard to case.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
  return text;
}
}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
  const FileIdentity first = identifyFile(a), second = identifyFile(b);
  if (first.discards || second.discards) return false;
  if (first.exists && second.exists)
    return first.volume == second.volume && first.index == second.index;
  if (a == "-" || b == "-") return a == b;
  if (first.exists != second.exists) return false;
  return fullPath(a) == fullPath(b);
}
