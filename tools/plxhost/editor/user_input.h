// The user at the editor's window, as plxhost editor plays it (the
// interface is the desktop's words of a gesture). Natively the headless
// platform's scripted input plays it; on Windows the system's own input
// does, from a second thread while this one sits in the plug-in's drag and
// menu loops.
#pragma once

#include "platform/win32.h"
#include "tools/desktop/gestures.h"
#include "tools/plxhost/hosting/hosted_effect.h"

#include <memory>

// The user at the editor's window; the effect's requests tell the Windows
// player when a control's loop is running.
std::unique_ptr<UserInput> createUserInput(HWND editorWindow, HostedEffect& effect);
