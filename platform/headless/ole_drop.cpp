// Drop-target registration of the headless stand-in, and drags over its
// windows as OLE delivers them to the registered targets.
#include "platform/headless/never_destroyed_table.h"
#include "platform/headless/ole_objects.h"
#include "platform/headless/testing.h"
#include "platform/headless/window_table.h"
#include "platform/win32.h"

#include <map>

namespace headless {
namespace {

std::map<HWND, IDropTarget*>& registrations() {
  static NeverDestroyedTable<std::map<HWND, IDropTarget*>> table;
  return table.get();
}

IDropTarget* targetFor(HWND window) {
  for (HWND w = window; findWindow(w); w = findWindow(w)->parent) {
    auto it = registrations().find(w);
    if (it != registrations().end()) return it->second;
  }
  return nullptr;
}

}  // namespace

void forgetDropTarget(HWND window) {
  auto it = registrations().find(window);
  if (it == registrations().end()) return;
  IDropTarget* target = it->second;
  registrations().erase(it);
  target->Release();
}

IDropTarget* registeredDropTarget(HWND window) {
  auto it = registrations().find(window);
  return it == registrations().end() ? nullptr : it->second;
}

int registeredDropTargetCount() { return static_cast<int>(registrations().size()); }

DragOutcome dragOver(HWND window, int x, int y, const DragPayload& payload, DWORD keyState,
                     bool drop) {
  DragOutcome outcome;
  IDropTarget* target = targetFor(window);
  if (!target) return outcome;
  outcome.targetFound = true;
  POINT screen = clientToScreen(window, x, y);
  setPointer(screen.x, screen.y);
  POINTL at{screen.x, screen.y};
  const DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  // OLE holds both objects for the length of the drag.
  target->AddRef();
  IDataObject* data = makeDataObject(payload);
  DWORD effect = allowed;
  outcome.enterResult = target->DragEnter(data, keyState, at, &effect);
  outcome.enterEffect = effect;
  effect = allowed;
  outcome.overResult = target->DragOver(keyState, at, &effect);
  outcome.overEffect = effect;
  if (drop) {
    effect = outcome.overEffect;
    outcome.endResult = target->Drop(data, keyState, at, &effect);
  } else {
    outcome.endResult = target->DragLeave();
  }
  data->Release();
  target->Release();
  return outcome;
}

}  // namespace headless

HRESULT RegisterDragDrop(HWND window, IDropTarget* target) {
  if (headless::oleInitializeDepth() == 0) return E_OUTOFMEMORY;  // as the system answers
  if (!headless::findWindow(window)) return DRAGDROP_E_INVALIDHWND;
  if (!target) return E_INVALIDARG;
  auto& table = headless::registrations();
  if (table.count(window)) return DRAGDROP_E_ALREADYREGISTERED;
  target->AddRef();
  table[window] = target;
  return S_OK;
}

HRESULT RevokeDragDrop(HWND window) {
  if (!headless::findWindow(window)) return DRAGDROP_E_INVALIDHWND;
  if (!headless::registeredDropTarget(window)) return DRAGDROP_E_NOTREGISTERED;
  headless::forgetDropTarget(window);
  return S_OK;
}
