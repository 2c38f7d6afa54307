// The stand-in's popup menus as real popup windows: drawn with the
// stand-in's own GDI, chosen with the mouse or with Up, Down, Return and
// Escape, modal until they close, as TrackPopupMenu is.
#pragma once

#include "platform/headless/testing_controls.h"
#include "platform/x11/x11_editor_window.h"

#include <vector>

namespace x11 {

// Shows the items at a point of the editor's top-level client area; answers
// whether an item was chosen, and its identifier.
bool runPopupMenu(EditorWindow& editor, const std::vector<headless::MenuItem>& items, UINT flags,
                  int x, int y, UINT_PTR& chosen);

}  // namespace x11
