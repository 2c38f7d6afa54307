// Drop-target registration of the headless stand-in.
#include "platform/headless/drop_targets.h"
#include "platform/headless/never_destroyed_table.h"
#include "platform/headless/ole_init.h"
#include "platform/headless/window_table.h"
#include "platform/win32.h"

namespace headless {

// Keeps at most one drop target a window, holding a reference to it from RegisterDragDrop until
// forgetDropTarget gives it back, which RevokeDragDrop does too.
std::map<HWND, IDropTarget*>& dropTargets() {
  static NeverDestroyedTable<std::map<HWND, IDropTarget*>> table;
  return table.get();
}

void forgetDropTarget(HWND window) {
  auto it = dropTargets().find(window);
  if (it == dropTargets().end()) return;
  IDropTarget* target = it->second;
  // Erased before the release, because Release may destroy the target and run its code, which must
  // not find the entry still there.
  dropTargets().erase(it);
  target->Release();
}

}  // namespace headless

HRESULT RegisterDragDrop(HWND window, IDropTarget* target) {
  if (headless::oleInitState().depth.load() == 0) return E_OUTOFMEMORY;  // as the system answers
  if (!headless::findWindow(window)) return DRAGDROP_E_INVALIDHWND;
  if (!target) return E_INVALIDARG;
  auto& table = headless::dropTargets();
  // Refusing a second target keeps the first from being overwritten with its reference never given
  // back.
  if (table.count(window)) return DRAGDROP_E_ALREADYREGISTERED;
  target->AddRef();
  table[window] = target;
  return S_OK;
}

HRESULT RevokeDragDrop(HWND window) {
  if (!headless::findWindow(window)) return DRAGDROP_E_INVALIDHWND;
  // forgetDropTarget passes over an unknown window silently, so the error has to be found here.
  if (!headless::dropTargets().count(window)) return DRAGDROP_E_NOTREGISTERED;
  headless::forgetDropTarget(window);
  return S_OK;
}
