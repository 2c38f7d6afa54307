// Four-character codes: the first character in the most significant byte, so
// "PlxP" is 0x506C7850 and its bytes in memory read backwards.
#pragma once

#include <cstdint>

constexpr int32_t fourCharCode(const char (&text)[5]) {
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(text[3])));
}
