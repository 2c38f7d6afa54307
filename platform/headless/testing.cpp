// Virtual time as tests set it.
#include "platform/headless/testing.h"

#include "platform/headless/virtual_time.h"

namespace headless {

void setTickCount(uint32_t ticks) { virtualTickCount().store(ticks, std::memory_order_relaxed); }

void advanceTicks(uint32_t milliseconds) {
  virtualTickCount().fetch_add(milliseconds, std::memory_order_relaxed);
}

}  // namespace headless
