// The controls' part of the test interface: keys and text typed into the
// focused window, the double-click time, and what the next popup menus do.
#include "platform/headless/testing_controls.h"

#include "platform/headless/double_click_time.h"

namespace headless {

bool typeText(const char* text) {
  HWND focus = GetFocus();
  if (!focus || !text) return false;
  for (const char* c = text; *c; ++c) {
    if (!IsWindow(focus)) return false;
    SendMessageA(focus, WM_CHAR, static_cast<unsigned char>(*c), 1);
  }
  return true;
}

bool pressKey(int virtualKey) {
  HWND focus = GetFocus();
  if (!focus) return false;
  SendMessageA(focus, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 1);
  // The characters the keyboard makes of these keys follow their press.
  int made = 0;
  if (virtualKey == VK_RETURN) made = '\r';
  else if (virtualKey == VK_BACK) made = '\b';
  else if (virtualKey == VK_TAB) made = '\t';
  else if (virtualKey == VK_ESCAPE) made = 0x1B;
  if (made && IsWindow(focus)) SendMessageA(focus, WM_CHAR, static_cast<WPARAM>(made), 1);
  if (IsWindow(focus)) SendMessageA(focus, WM_KEYUP, static_cast<WPARAM>(virtualKey), 0xC0000001);
  return true;
}

void setDoubleClickTime(UINT milliseconds) { doubleClickTime() = milliseconds; }

void chooseMenuItem(UINT_PTR id) { menuDecisions().next.emplace_back(true, id); }

void dismissMenu() { menuDecisions().next.emplace_back(false, 0); }

std::vector<OpenedMenu> openedMenus() { return menuDecisions().opened; }

void forgetOpenedMenus() { menuDecisions().opened.clear(); }

void dropMenuDecisions() { menuDecisions().next.clear(); }

int liveMenuCount() { return liveMenus(); }

}  // namespace headless
