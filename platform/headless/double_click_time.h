// The double-click time GetDoubleClickTime answers. Never included by
// plug-in code.
#pragma once

#include "platform/headless/win_types.h"

namespace headless {
UINT& doubleClickTime();
}  // namespace headless
