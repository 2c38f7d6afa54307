// Virtual time: nothing here waits. Sleep only moves the tick counter on, so
// tests of throttled loops and double-click timing run instantly and exactly.
// An embedder brings the real clock instead.
#include "platform/headless/embedding.h"
#include "platform/headless/virtual_time.h"
#include "platform/win32.h"

namespace headless {
std::atomic<uint32_t>& virtualTickCount() {
  static std::atomic<uint32_t> ticks{100000};
  return ticks;
}
}  // namespace headless

DWORD GetTickCount(void) {
  if (headless::Embedder* e = headless::embedder()) return e->tickCount();
  return headless::virtualTickCount().load(std::memory_order_relaxed);
}

void Sleep(DWORD milliseconds) {
  if (headless::Embedder* e = headless::embedder()) return e->sleep(milliseconds);
  headless::virtualTickCount().fetch_add(milliseconds, std::memory_order_relaxed);
}
