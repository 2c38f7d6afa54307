// An item of the stand-in's popup menus, as AppendMenuA made it. Never
// included by plug-in code.
#pragma once

#include "platform/win32.h"

#include <string>

namespace headless {

struct MenuItem {
  UINT flags = 0;
  UINT_PTR id = 0;
  std::string text;  // empty for a separator
};

// Not a separator, greyed or disabled: the user can choose it.
inline bool isChoosable(const MenuItem& item) { return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)); }

}  // namespace headless
