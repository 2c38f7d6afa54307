// A key press or release from the host, as handed to the editor.
#pragma once

#include <cstdint>

struct KeyEvent {
  int32_t character;
  uint8_t virtualKey;
  uint8_t modifiers;
};
