// OLE initialisation of the headless stand-in.
#include "platform/headless/ole_init.h"

#include "platform/win32.h"

namespace headless {
// Counts OleInitialize calls against OleUninitialize calls in one shared state. A call that finds
// the depth at zero answers S_OK and a nested one S_FALSE; both add a level to undo.
OleInitState& oleInitState() {
  static OleInitState state;
  return state;
}
}  // namespace headless

HRESULT OleInitialize(LPVOID) {
  headless::OleInitState& s = headless::oleInitState();
  if (s.otherMode.load()) return RPC_E_CHANGED_MODE;
  return s.depth.fetch_add(1) == 0 ? S_OK : S_FALSE;
}

void OleUninitialize(void) {
  headless::OleInitState& s = headless::oleInitState();
  if (s.depth.load() > 0)
    s.depth.fetch_sub(1);
  else
    s.unmatched.fetch_add(1);
}
