// Global memory handles of the headless stand-in, kept in a table so that a
// stale or made-up handle is refused instead of followed.
#include "platform/headless/global_memory.h"
#include "platform/headless/never_destroyed_table.h"
#include "platform/win32.h"

#include <map>
#include <vector>

namespace headless {
namespace {

struct GlobalBlock {
  std::vector<unsigned char> bytes;
  int locks = 0;
};

std::map<uintptr_t, GlobalBlock>& blocks() {
  static NeverDestroyedTable<std::map<uintptr_t, GlobalBlock>> table;
  return table.get();
}

uintptr_t nextHandle = 0x50010;
int failedFrees = 0;

GlobalBlock* findBlock(HGLOBAL memory) {
  auto it = blocks().find(reinterpret_cast<uintptr_t>(memory));
  return it == blocks().end() ? nullptr : &it->second;
}

}  // namespace

size_t liveGlobalBlocks() { return blocks().size(); }
int failedGlobalFrees() { return failedFrees; }

}  // namespace headless

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) {
  // Far more than a drop or a text could need; refused as the system would.
  if (bytes > (SIZE_T{1} << 30)) return nullptr;
  uintptr_t key = headless::nextHandle;
  headless::nextHandle += 0x10;
  headless::blocks()[key].bytes.assign(bytes, 0);
  return reinterpret_cast<HGLOBAL>(key);
}

LPVOID GlobalLock(HGLOBAL memory) {
  headless::GlobalBlock* block = headless::findBlock(memory);
  if (!block || block->bytes.empty()) return nullptr;
  ++block->locks;
  return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
  headless::GlobalBlock* block = headless::findBlock(memory);
  if (!block || block->locks == 0) return FALSE;
  --block->locks;
  return block->locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL memory) {
  headless::GlobalBlock* block = headless::findBlock(memory);
  return block ? block->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  if (!headless::blocks().erase(reinterpret_cast<uintptr_t>(memory))) {
    ++headless::failedFrees;
    return memory;
  }
  return nullptr;
}
