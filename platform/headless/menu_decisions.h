// What the headless stand-in's popup menus do with no window system to
// show them: nobody is there to click, so what each menu opened next does
// is decided beforehand, and every opening is recorded. Never included by
// plug-in code.
#pragma once

#include "platform/headless/menu_item.h"
#include "platform/win32.h"

#include <deque>
#include <utility>
#include <vector>

namespace headless {

struct OpenedMenu {
  std::vector<MenuItem> items;
  UINT flags = 0;  // TrackPopupMenu's flags
  int x = 0;       // screen position asked for
  int y = 0;
  HWND owner = nullptr;
};

struct MenuDecisions {
  // For the menus opened next, in order: an identifier to choose, or none.
  std::deque<std::pair<bool, UINT_PTR>> next;
  std::vector<OpenedMenu> opened;  // oldest first
};

MenuDecisions& menuDecisions();
// Menus made and not yet destroyed.
int liveMenus();

}  // namespace headless
