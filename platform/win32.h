// The one header through which the plug-in reaches the operating system.
// On Windows it is the system's own API; elsewhere it declares the headless
// stand-in under the same names, types and numeric values, implemented in
// platform/headless/. Plug-in code includes nothing else of the platform.
#pragma once

#ifdef _WIN32
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  include <windows.h>
#  include <ole2.h>
#  include <shellapi.h>
#  include <shlobj.h>
#  include <shobjidl.h>
#else
#  include "platform/headless/win_types.h"
#  include "platform/headless/win_kernel.h"
#  include "platform/headless/win_user.h"
#  include "platform/headless/win_gdi.h"
#  include "platform/headless/win_ole.h"
#endif
