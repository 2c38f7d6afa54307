// The editor's size as the host reads it: four 16-bit edges, 8 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

struct EditorRect {
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};

static_assert(sizeof(EditorRect) == 8, "editor rectangle layout");
static_assert(offsetof(EditorRect, left) == 2 && offsetof(EditorRect, bottom) == 4 &&
                  offsetof(EditorRect, right) == 6,
              "editor rectangle layout");
