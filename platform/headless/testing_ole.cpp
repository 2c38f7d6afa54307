// The OLE, COM, shell and global memory part of the test interface:
// registrations, drags over a window as OLE delivers them, and counts.
#include "platform/headless/testing_ole.h"

#include "platform/headless/drop_targets.h"
#include "platform/headless/global_memory.h"
#include "platform/headless/ole_init.h"
#include "platform/headless/ole_objects.h"
#include "platform/headless/testing_user.h"
#include "platform/headless/window_table.h"

namespace headless {
namespace {
// The target of the window, or of its nearest ancestor that has one.
IDropTarget* targetFor(HWND window) {
  for (HWND w = window; findWindow(w); w = findWindow(w)->parent) {
    auto it = dropTargets().find(w);
    if (it != dropTargets().end()) return it->second;
  }
  return nullptr;
}
}  // namespace

int oleInitializeDepth() { return oleInitState().depth.load(); }
void setComInOtherThreadingMode(bool on) { oleInitState().otherMode.store(on); }
int unmatchedOleUninitializeCount() { return oleInitState().unmatched.load(); }

IDropTarget* registeredDropTarget(HWND window) {
  auto it = dropTargets().find(window);
  return it == dropTargets().end() ? nullptr : it->second;
}

int registeredDropTargetCount() { return static_cast<int>(dropTargets().size()); }

int liveComObjectCount() { return liveComObjects(); }
int liveGlobalCount() { return static_cast<int>(liveGlobalBlocks()); }
int failedGlobalFreeCount() { return failedGlobalFrees(); }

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

DragPayload textPayload(const std::string& text) {
  DragPayload p;
  p.hasText = true;
  p.text = text;
  return p;
}

DragPayload filesPayload(const std::vector<std::string>& files) {
  DragPayload p;
  p.hasFiles = true;
  p.files = files;
  return p;
}

}  // namespace headless
