// The system colours of the headless stand-in and their brushes, which
// belong to the system: they are never freed and not counted as live.
#include "platform/headless/gdi_objects.h"
#include "platform/headless/never_destroyed_table.h"
#include "platform/win32.h"

#include <map>

DWORD GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    default: return RGB(0, 0, 0);
  }
}

HBRUSH GetSysColorBrush(int index) {
  if (index != COLOR_WINDOW && index != COLOR_WINDOWTEXT && index != COLOR_BTNFACE) return nullptr;
  static headless::NeverDestroyedTable<std::map<int, HBRUSH>> table;
  std::map<int, HBRUSH>& brushes = table.get();
  HBRUSH& brush = brushes[index];
  if (!brush) {
    brush = CreateSolidBrush(GetSysColor(index));
    if (headless::gdi::Object* object = headless::gdi::findObject(brush)) object->stock = true;
  }
  return brush;
}
