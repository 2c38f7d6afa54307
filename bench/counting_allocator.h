// Heap use seen through a counting replacement of the global operator new
// and delete, linked into one benchmark program.
#pragma once

#include <cstddef>

namespace bench {

struct HeapCounts {
  long long liveBytes = 0;
  long long allocations = 0;  // ever made
};

HeapCounts heapCounts();

}  // namespace bench
