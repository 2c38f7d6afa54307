// The stand-in's menus on the screen as real popup windows, taking the
// pointer and the keyboard, modal until they close, as TrackPopupMenu is.
#pragma once

#include "platform/headless/menu_on_screen.h"
#include "platform/x11/x11_editor_window.h"

#include <vector>

namespace x11 {

// Shows the items at a point of the editor's top-level client area; answers
// whether an item was chosen, and its identifier.
bool runPopupMenu(EditorWindow& editor, const std::vector<headless::MenuItem>& items, UINT flags,
                  int x, int y, UINT_PTR& chosen);

}  // namespace x11
