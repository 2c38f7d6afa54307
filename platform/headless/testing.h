// The test interface of the headless platform. Tests and tools include it;
// plug-in code never does.
#pragma once

#include "platform/win32.h"
#include "platform/headless/testing_gdi.h"
#include "platform/headless/testing_ole.h"
#include "platform/headless/testing_user.h"
#include "platform/headless/testing_controls.h"
#include "platform/headless/testing_counts.h"

#include <cstdint>

namespace headless {

// Virtual time.
void setTickCount(uint32_t ticks);
void advanceTicks(uint32_t milliseconds);

}  // namespace headless
