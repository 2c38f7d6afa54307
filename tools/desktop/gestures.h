// The words of a gesture at an editor's window, shared by whatever plays
// the user: the buttons and modifiers it holds, and a popup menu as it
// opened. Portable: plxhost's headless player speaks them too.
#pragma once

#include <string>
#include <vector>

// The buttons and modifiers a gesture holds.
enum HeldBits : unsigned {
  HeldLeft = 1,
  HeldRight = 2,
  HeldShift = 4,
  HeldControl = 8,
  HeldAlt = 16,
};
constexpr unsigned heldModifiers = HeldShift | HeldControl | HeldAlt;

// A popup menu as it opened.
struct SeenMenu {
  struct Item {
    int id = 0;
    std::string text;  // empty for a separator
    bool choosable = false;
  };
  std::vector<Item> items;
};
