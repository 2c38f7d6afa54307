// Reading the file list of a drop, never beyond the end of its block.
#include "platform/win32.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Answers questions about the files of a drop: each query parses the DROPFILES block again into a
// list of narrow names, then picks the count, a length or a copied name from it. The block is
// locked only while it is parsed, and the names are copies, so they outlive the lock. A block that
// cannot be locked or is shorter than its header gives an empty list, hence a count of 0.
std::vector<std::string> namesIn(HGLOBAL memory) {
  std::vector<std::string> names;
  SIZE_T size = GlobalSize(memory);
  const unsigned char* bytes = static_cast<const unsigned char*>(GlobalLock(memory));
  if (!bytes) return names;
  DROPFILES header{};
  if (size >= sizeof header) {
    std::memcpy(&header, bytes, sizeof header);
    size_t unit = header.fWide ? sizeof(WCHAR) : 1;
    size_t at = header.pFiles;
    std::string name;
    while (at + unit <= size) {
      unsigned value = 0;
      if (header.fWide) {
        WCHAR w;
        std::memcpy(&w, bytes + at, sizeof w);
        value = static_cast<unsigned>(w);
      } else {
        value = bytes[at];
      }
      at += unit;
      if (value == 0) {
        if (name.empty()) break;  // the second terminator ends the list
        names.push_back(name);
        name.clear();
      } else {
        name += value < 256 ? static_cast<char>(value) : '?';
      }
    }
  }
  GlobalUnlock(memory);
  return names;
}

}  // namespace

UINT DragQueryFileA(HDROP drop, UINT index, LPSTR name, UINT size) {
  std::vector<std::string> names = namesIn(reinterpret_cast<HGLOBAL>(drop));
  if (index == 0xFFFFFFFFu) return static_cast<UINT>(names.size());
  if (index >= names.size()) return 0;
  const std::string& n = names[index];
  if (!name) return static_cast<UINT>(n.size());
  if (size == 0) return 0;
  // Leaves one byte for the terminator: a 10-character name with size 4 copies 3 characters and
  // returns 3.
  size_t copied = n.size() < size - 1 ? n.size() : size - 1;
  std::memcpy(name, n.c_str(), copied);
  name[copied] = '\0';
  return static_cast<UINT>(copied);
}
