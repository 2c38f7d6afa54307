// The eight fonts a canvas can select by id.
#pragma once

#include <cstdint>

struct FontTableEntry {
  const char* faceName;
  int32_t size;  // default character height in pixels
};

constexpr int32_t fontTableSize = 8;
extern const FontTableEntry fontTable[fontTableSize];

// The entry for an id, or entry 0 for ids outside the table.
const FontTableEntry& fontTableEntry(int32_t id);
