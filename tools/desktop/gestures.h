// The words of a gesture at an editor's window, shared by whatever plays
// the user: the buttons and modifiers it holds, and a popup menu as it
// opened. Portable: plxhost's headless player speaks them too.
#pragma once

#include "platform/mouse_buttons.h"

#include <string>
#include <vector>

// The buttons and modifiers a gesture holds are MouseButtons.

// A popup menu as it opened.
struct SeenMenu {
  struct Item {
    int id = 0;
    std::string text;  // empty for a separator
    bool choosable = false;
  };
  std::vector<Item> items;
};
