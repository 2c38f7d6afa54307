// Test interface of the headless controls: keyboard input to the focused
// window, the double-click time, and popup menus (what the next one does,
// and what every one opened showed: OpenedMenu comes with menu_decisions.h).
// Included through platform/headless/testing.h.
#pragma once

#include "platform/headless/menu_decisions.h"
#include "platform/win32.h"

#include <vector>

namespace headless {

// Typing into the window with the keyboard focus, as the system delivers
// it: a WM_CHAR per character. False when no window has the focus.
bool typeText(const char* text);
// A key pressed and released over the focused window: WM_KEYDOWN, the
// character the key makes if any (Return, Backspace, Tab, Escape), WM_KEYUP.
// Delivery stops when the window dies on the way.
bool pressKey(int virtualKey);

void setDoubleClickTime(UINT milliseconds);

// What the menus opened next do, in order: choose the item with this
// identifier (a separator, greyed or disabled item chooses nothing), or
// close with no choice. With nothing decided a menu closes with no choice.
void chooseMenuItem(UINT_PTR id);
void dismissMenu();
// Every menu opened since the last forgetOpenedMenus, oldest first.
std::vector<OpenedMenu> openedMenus();
void forgetOpenedMenus();
// Drops the decisions no menu has used yet.
void dropMenuDecisions();
int liveMenuCount();

}  // namespace headless
