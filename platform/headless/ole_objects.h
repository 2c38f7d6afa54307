// COM objects of the headless stand-in, shared by its OLE and shell pieces.
// Never included by plug-in code.
#pragma once

#include "platform/headless/drag_payload.h"
#include "platform/win32.h"

namespace headless {
// Counts the stand-in's COM objects as they are made and destroyed.
void comObjectMade();
void comObjectDestroyed();
// Those made and not yet destroyed.
int liveComObjects();

// A data object offering the payload, with one reference for the caller.
IDataObject* makeDataObject(const DragPayload& payload);
// A shell link object, with one reference for the caller.
IUnknown* makeShellLink();
}  // namespace headless
