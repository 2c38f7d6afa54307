// OLE, COM and the shell of the headless stand-in.
#pragma once

#include "platform/headless/win_types.h"

HRESULT OleInitialize(LPVOID reserved);
void OleUninitialize(void);
