// What a view is handed when something is dropped on it.
#pragma once

#include <cstdint>

enum DropKind : int32_t {
  DropKindFiles = 0,  // items: zero-terminated paths; count: how many
  DropKindText = 1,   // items: one pointer to the text; count: its byte size
};
