// A program's name, which a host may rename on one thread while it reads
// the names on another (its audio thread among them). Every character is
// read and written whole and the kept length always ends in a terminator,
// so a name read while it is being written may mix the old and the new
// name but is always a text of at most the kept length, read within its
// field.
#pragma once

#include <atomic>

class ProgramName {
 public:
  // The longest name kept, in characters; a longer one is cut.
  static constexpr int limit = 64;

  // A null name stores nothing.
  void store(const char* name) {
    if (!name) return;
    bool ended = false;  // nothing of the caller's is read past its terminator
    for (int i = 0; i < limit; ++i) {
      const char c = ended ? 0 : name[i];
      ended = c == 0;
      chars[i].store(c, std::memory_order_relaxed);
    }
    chars[limit].store(0, std::memory_order_relaxed);
  }

  // Writes the name and its terminator, at most limit + 1 bytes.
  void load(char* text) const {
    int i = 0;
    for (; i < limit; ++i) {
      const char c = chars[i].load(std::memory_order_relaxed);
      if (c == 0) break;
      text[i] = c;
    }
    text[i] = 0;
  }

 private:
  // A field of 129 bytes, of which the name with its terminator uses at
  // most the first limit + 1.
  std::atomic<char> chars[129] = {};
};

static_assert(sizeof(ProgramName) == 129, "a program name is a field of 129 bytes");
