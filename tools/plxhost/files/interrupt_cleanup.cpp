/*
 * Keeps the table of paths to remove on interruption; registering claims the first free slot and
 * forgetting frees it for reuse.
 */
#include "tools/plxhost/files/interrupt_cleanup.h"

#include "tools/plxhost/files/interrupt_slots.h"

#include <cstring>

namespace {
RemovalSlot ownSlots[removalSlotCount];
}  // namespace

RemovalSlot* removalSlots = ownSlots;

int registerForRemoval(const std::string& path) {
  if (path.size() >= removalPathLimit) return -1;
  HeldInterrupts held;
  for (int i = 0; i < removalSlotCount; ++i) {
    RemovalSlot& slot = removalSlots[i];
    if (slot.used) continue;
    watchForRemoval();
    // The path is complete before used is set, because the watching process may read the table at
    // any moment.
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.used = 1;
    return i;
  }
  return -1;
}

void forgetForRemoval(int slot) {
  if (slot < 0 || slot >= removalSlotCount) return;
  HeldInterrupts held;
  removalSlots[slot].used = 0;
}
