// What the headless stand-in's global memory has handed out and had back.
// Never included by plug-in code.
#pragma once

#include <cstddef>

namespace headless {
// Blocks not yet freed.
size_t liveGlobalBlocks();
// GlobalFree calls on handles that were not live blocks.
int failedGlobalFrees();
}  // namespace headless
