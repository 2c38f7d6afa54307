// The names the interrupt handler removes: fixed storage, written only while
// interrupts are held, read by the handler without allocating or locking.
#pragma once

#include <csignal>
#include <cstddef>

// A render writes two files at most; the rest are spare.
constexpr int removalSlotCount = 8;
constexpr size_t removalPathLimit = 4096;

struct RemovalSlot {
  volatile std::sig_atomic_t used;
  char path[removalPathLimit];
};

extern RemovalSlot removalSlots[removalSlotCount];
