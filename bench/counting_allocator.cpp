// Each block carries its size in a header in front of it, so that delete
// knows what it gives back. Counting is atomic: the benchmark library may
// allocate from threads of its own.
#include "bench/counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> live{0};
std::atomic<long long> made{0};
constexpr size_t header = alignof(std::max_align_t);

void* allocate(size_t size) noexcept {
  void* block = std::malloc(size + header);
  if (!block) return nullptr;
  *static_cast<size_t*>(block) = size;
  live.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
  made.fetch_add(1, std::memory_order_relaxed);
  return static_cast<char*>(block) + header;
}

void release(void* p) noexcept {
  if (!p) return;
  void* block = static_cast<char*>(p) - header;
  live.fetch_sub(static_cast<long long>(*static_cast<size_t*>(block)), std::memory_order_relaxed);
  std::free(block);
}

void* allocateOrThrow(size_t size) {
  void* p = allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

namespace bench {
HeapCounts heapCounts() {
  HeapCounts c;
  c.liveBytes = live.load(std::memory_order_relaxed);
  c.allocations = made.load(std::memory_order_relaxed);
  return c;
}
}  // namespace bench

void* operator new(size_t size) { return allocateOrThrow(size); }
void* operator new[](size_t size) { return allocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, size_t) noexcept { release(p); }
void operator delete[](void* p, size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
