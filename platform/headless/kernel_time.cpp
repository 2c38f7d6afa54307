// Virtual time: nothing here waits. Sleep only moves the tick counter on, so
// tests of throttled loops and double-click timing run instantly and exactly.
// An embedder brings the real clock instead.
#include "platform/headless/embedding.h"
#include "platform/headless/testing.h"
#include "platform/win32.h"

#include <atomic>

namespace {
std::atomic<uint32_t> tickCount{100000};
}

DWORD GetTickCount(void) {
  if (headless::Embedder* e = headless::embedder()) return e->tickCount();
  return tickCount.load(std::memory_order_relaxed);
}

void Sleep(DWORD milliseconds) {
  if (headless::Embedder* e = headless::embedder()) return e->sleep(milliseconds);
  tickCount.fetch_add(milliseconds, std::memory_order_relaxed);
}

namespace headless {
void setTickCount(uint32_t ticks) { tickCount.store(ticks, std::memory_order_relaxed); }
void advanceTicks(uint32_t milliseconds) { tickCount.fetch_add(milliseconds, std::memory_order_relaxed); }
}  // namespace headless
