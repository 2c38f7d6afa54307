// The drop targets registered for the headless stand-in's windows, each
// holding the reference RegisterDragDrop took. Never included by plug-in
// code.
#pragma once

#include "platform/win32.h"

#include <map>

namespace headless {
std::map<HWND, IDropTarget*>& dropTargets();
}  // namespace headless
