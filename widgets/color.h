// A colour of the toolkit and the named colours.
#pragma once

#include <cstdint>

struct Color {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t unused = 0;  // stored, never drawn

  // The GDI colour value: red + 256 * green + 65536 * blue.
  constexpr uint32_t toColorRef() const {
    return static_cast<uint32_t>(red) | (static_cast<uint32_t>(green) << 8) |
           (static_cast<uint32_t>(blue) << 16);
  }
};

constexpr Color ColorWhite{255, 255, 255, 0};
constexpr Color ColorBlack{0, 0, 0, 0};
constexpr Color ColorGrey{127, 127, 127, 0};
constexpr Color ColorRed{255, 0, 0, 0};
constexpr Color ColorGreen{0, 255, 0, 0};
constexpr Color ColorBlue{0, 0, 255, 0};
constexpr Color ColorYellow{255, 255, 0, 0};
constexpr Color ColorMagenta{255, 0, 255, 0};
constexpr Color ColorCyan{0, 255, 255, 0};
// The colour that transparent bitmap drawing treats as see-through.
constexpr Color TransparentKeyColor{255, 255, 255, 0};
