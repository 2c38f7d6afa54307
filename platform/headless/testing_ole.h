// Test interface of the headless OLE, COM, shell and global memory:
// registrations, drags over a window, and counts for leak checks.
// Included through platform/headless/testing.h.
#pragma once

#include "platform/headless/drag_payload.h"
#include "platform/win32.h"

#include <string>
#include <vector>

namespace headless {

int oleInitializeDepth();
// As on a thread the host set up for COM in the multithreaded mode:
// OleInitialize answers RPC_E_CHANGED_MODE and counts nothing.
void setComInOtherThreadingMode(bool on);
// OleUninitialize calls made with nothing initialised.
int unmatchedOleUninitializeCount();

// The target registered for a window (no reference is taken), or null.
IDropTarget* registeredDropTarget(HWND window);
int registeredDropTargetCount();

// Objects the stand-in made and that are still referenced: data objects of
// drags and shell links.
int liveComObjectCount();
// Global memory blocks not yet freed, and frees of handles that were not
// live blocks.
int liveGlobalCount();
int failedGlobalFreeCount();

struct DragOutcome {
  bool targetFound = false;
  DWORD enterEffect = DROPEFFECT_NONE;  // what DragEnter wrote
  DWORD overEffect = DROPEFFECT_NONE;   // what the DragOver that followed wrote
  HRESULT enterResult = S_OK;
  HRESULT overResult = S_OK;
  HRESULT endResult = S_OK;  // of Drop, or of DragLeave
};

// Drags a payload over a point of a window's client area, as OLE does for a
// drag started elsewhere: the pointer moves there, the target registered for
// the window (or its nearest ancestor that has one) gets DragEnter and
// DragOver with the key state (MK_ flags) and all effects allowed, then Drop
// when drop is true, else DragLeave.
DragOutcome dragOver(HWND window, int x, int y, const DragPayload& payload, DWORD keyState,
                     bool drop);

// A payload of only text, or only files.
DragPayload textPayload(const std::string& text);
DragPayload filesPayload(const std::vector<std::string>& files);

}  // namespace headless
