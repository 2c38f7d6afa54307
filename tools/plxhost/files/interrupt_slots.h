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

// removalSlotCount of them; the system's side may move them (into memory a
// watching process shares) before any is used.
extern RemovalSlot* removalSlots;

// Called as a file is first registered: where the program can end without
// any handler running (_exit, SIGKILL), the system's side starts whatever
// removes the registered files then.
void watchForRemoval();
