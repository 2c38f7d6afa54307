// OLE initialisation of the headless stand-in: counted per process, which is
// per thread for the single user-interface thread the plug-in uses.
#include "platform/headless/testing.h"
#include "platform/win32.h"

#include <atomic>

namespace {
std::atomic<int> depth{0};
std::atomic<bool> otherMode{false};
std::atomic<int> unmatched{0};
}  // namespace

HRESULT OleInitialize(LPVOID) {
  if (otherMode.load()) return RPC_E_CHANGED_MODE;
  return depth.fetch_add(1) == 0 ? S_OK : S_FALSE;
}

void OleUninitialize(void) {
  if (depth.load() > 0)
    depth.fetch_sub(1);
  else
    unmatched.fetch_add(1);
}

namespace headless {
int oleInitializeDepth() { return depth.load(); }
void setComInOtherThreadingMode(bool on) { otherMode.store(on); }
int unmatchedOleUninitializeCount() { return unmatched.load(); }
}  // namespace headless
