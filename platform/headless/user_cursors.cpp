// Cursor shapes of the headless stand-in: the system's numbered cursors and
// the one current cursor of the (single) user-interface thread.
#include "platform/headless/embedding.h"
#include "platform/win32.h"

namespace headless {
namespace {

// One record per system cursor; a cursor handle is the address of its record.
struct Cursor {
  int id;
};

Cursor cursors[] = {{32512}, {32513}, {32514}, {32515}, {32516}, {32642},
                    {32643}, {32644}, {32645}, {32646}, {32648}, {32649}};

HCURSOR systemCursor(int id) {
  for (Cursor& c : cursors)
    if (c.id == id) return reinterpret_cast<HCURSOR>(&c);
  return nullptr;
}

HCURSOR& currentCursor() {
  static HCURSOR cursor = systemCursor(32512);
  return cursor;
}

}  // namespace

int systemCursorId(HCURSOR cursor) {
  for (Cursor& c : cursors)
    if (reinterpret_cast<HCURSOR>(&c) == cursor) return c.id;
  return 0;
}

}  // namespace headless

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  // The module has no cursor resources of its own, and cursors have no names.
  if (instance || !IS_INTRESOURCE(name)) return nullptr;
  return headless::systemCursor(static_cast<int>(reinterpret_cast<uintptr_t>(name)));
}

HCURSOR GetCursor(void) { return headless::currentCursor(); }

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = headless::currentCursor();
  headless::currentCursor() = cursor;
  if (headless::Embedder* e = headless::embedder()) e->cursorChanged(cursor);
  return previous;
}
