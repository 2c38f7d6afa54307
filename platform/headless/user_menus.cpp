// Popup menus of the headless stand-in. With no embedder to show them, each
// menu opened does what was decided beforehand: choose an item by its
// identifier, or close with no choice (also what happens when nothing was
// decided). Every such opening is recorded with its items, flags, position
// and owner.
#include "platform/headless/embedding.h"
#include "platform/headless/menu_decisions.h"
#include "platform/headless/menu_item.h"
#include "platform/win32.h"

#include <map>
#include <memory>

namespace headless {
namespace {

struct Menu {
  std::vector<MenuItem> items;
};

struct MenuTable {
  std::map<uintptr_t, std::unique_ptr<Menu>> menus;
  uintptr_t nextHandle = 0x20010;  // handles are never reused
};

MenuTable& table() {
  static MenuTable t;
  return t;
}

Menu* findMenu(HMENU menu) {
  auto it = table().menus.find(reinterpret_cast<uintptr_t>(menu));
  return it == table().menus.end() ? nullptr : it->second.get();
}

}  // namespace

MenuDecisions& menuDecisions() {
  static MenuDecisions decisions;
  return decisions;
}

int liveMenus() { return static_cast<int>(table().menus.size()); }

}  // namespace headless

HMENU CreatePopupMenu(void) {
  headless::MenuTable& t = headless::table();
  uintptr_t key = t.nextHandle;
  t.nextHandle += 0x10;
  t.menus[key] = std::make_unique<headless::Menu>();
  return reinterpret_cast<HMENU>(key);
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
  headless::Menu* m = headless::findMenu(menu);
  if (!m) return FALSE;
  headless::MenuItem item;
  item.flags = flags;
  item.id = id;
  if (!(flags & MF_SEPARATOR) && text) item.text = text;
  m->items.push_back(item);
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  headless::Menu* m = headless::findMenu(menu);
  if (!m || !IsWindow(owner)) return FALSE;
  std::pair<bool, UINT_PTR> decision{false, 0};
  if (headless::Embedder* e = headless::embedder()) {
    // A real menu: the user chooses, and the owner may be gone afterwards.
    decision.first = e->trackMenu(m->items, flags, x, y, owner, decision.second);
    m = headless::findMenu(menu);
    if (!IsWindow(owner) || !m) return TRUE;
  } else {
    headless::MenuDecisions& d = headless::menuDecisions();
    d.opened.push_back(headless::OpenedMenu{m->items, flags, x, y, owner});
    if (d.next.empty()) return TRUE;
    decision = d.next.front();
    d.next.pop_front();
  }
  if (!decision.first) return TRUE;
  // An item that cannot be chosen does not close the menu on the system;
  // here the menu then closes with no choice.
  for (const headless::MenuItem& item : m->items) {
    if (item.id != decision.second || !headless::isChoosable(item)) continue;
    PostMessageA(owner, WM_COMMAND, static_cast<WPARAM>(item.id & 0xFFFF), 0);
    break;
  }
  return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
  return headless::table().menus.erase(reinterpret_cast<uintptr_t>(menu)) ? TRUE : FALSE;
}
