// The main of the 64-bit Windows test programs. There a process's first
// stack and heaps lie below 4 GB, where a pointer cut to 32 bits and widened
// again still works by luck. So this main first takes every free address
// below 4 GB and what the heaps still have there, then runs the tests on a
// thread started after that: its stack, and every block allocated from
// then on, lie above 4 GB, and such a pointer faults.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace {
const uintptr_t fourGB = uintptr_t(1) << 32;

bool isLow(const void* p) { return reinterpret_cast<uintptr_t>(p) < fourGB; }

void reserveFreeAddressesBelow4GB() {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const uintptr_t granularity = system.dwAllocationGranularity;
  uintptr_t address = reinterpret_cast<uintptr_t>(system.lpMinimumApplicationAddress);
  MEMORY_BASIC_INFORMATION region;
  while (address < fourGB && VirtualQuery(reinterpret_cast<void*>(address), &region, sizeof region)) {
    const uintptr_t base = reinterpret_cast<uintptr_t>(region.BaseAddress);
    const uintptr_t end = base + region.RegionSize;
    if (region.State == MEM_FREE) {
      // Reservations start on the allocation granularity; what lies before
      // the next boundary cannot be allocated anyway.
      const uintptr_t start = (base + granularity - 1) / granularity * granularity;
      const uintptr_t stop = std::min(end, fourGB);
      if (start < stop)
        VirtualAlloc(reinterpret_cast<void*>(start), stop - start, MEM_RESERVE, PAGE_NOACCESS);
    }
    if (end <= address) break;
    address = end;
  }
}

// Allocates blocks of falling sizes, and of every small size class, until
// each comes from above 4 GB, and keeps those from below: the room a heap
// had there is used up, and it grows above from then on.
template <typename Allocate, typename Free>
void useUpHeapBelow4GB(Allocate allocate, Free release) {
  auto fill = [&](size_t size) {
    for (int attempt = 0; attempt < (1 << 17); ++attempt) {
      void* block = allocate(size);
      if (!block) return;
      if (!isLow(block)) {
        release(block);
        return;
      }
    }
  };
  for (size_t size = size_t(1) << 20; size > 1024; size /= 2) fill(size);
  for (size_t size = 1024; size >= 8; size -= 8) fill(size);
}

void useUpHeapsBelow4GB() {
  useUpHeapBelow4GB([](size_t size) { return std::malloc(size); }, [](void* block) { std::free(block); });
  useUpHeapBelow4GB([](size_t size) { return HeapAlloc(GetProcessHeap(), 0, size); },
                    [](void* block) { HeapFree(GetProcessHeap(), 0, block); });
}

// Blocks allocated before the heaps were used up come back below 4 GB when
// they are freed; each test starts with that room taken again.
class HeapsAbove4GB : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { useUpHeapsBelow4GB(); }
};
}  // namespace

int main(int argc, char** argv) {
  reserveFreeAddressesBelow4GB();
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new HeapsAbove4GB);
  // The tests' thread ends the process itself, while this one waits. Were
  // it to end first, Wine's own threads that end with it (those of COM,
  // say) could still be on their way out when the process ends, and a
  // thread told to end in that state brings the whole process down.
  std::thread tests([] { std::exit(RUN_ALL_TESTS()); });
  tests.join();
  return 1;
}
