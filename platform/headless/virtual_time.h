// The tick counter of the headless platform's virtual time: what
// GetTickCount answers and Sleep moves on while no embedder brings the real
// clock. Never included by plug-in code.
#pragma once

#include <atomic>
#include <cstdint>

namespace headless {
std::atomic<uint32_t>& virtualTickCount();
}  // namespace headless
