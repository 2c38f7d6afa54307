// The instruction-set paths of the sample loop, in one table: each row names
// a path, the processor features it needs and the kernels its own file makes
// from its vector operations (in the path's header). Adding a path is those
// two files and one row, and its floor in the benchmarks (bench/floor).
#pragma once

#include "effect/modulation_kernel.h"
#include "effect/processor_features.h"

#include <cstdint>

struct ModulationPath {
  const char* name;
  ProcessorFeatures needs;
  const ModulationKernels* kernels;
};

// The rows, slowest first, of the paths this processor family has. The
// first, the portable path, needs nothing and is a row on every processor;
// the next needs nothing of its family either (SSE2 on x86, Advanced SIMD
// on AArch64).
struct ModulationPathTable {
  const ModulationPath* rows;
  int32_t count;
  const ModulationPath* begin() const { return rows; }
  const ModulationPath* end() const { return rows + count; }
};
extern const ModulationPathTable modulationPaths;

// The row of that name, or null.
const ModulationPath* modulationPathNamed(const char* name);

// Whether this processor and operating system can run a path.
bool modulationPathSupported(const ModulationPath& path);

// The fastest path this machine supports: the last supported row.
const ModulationPath& fastestModulationPath();

// Makes processing run a path's kernels. Answers false, and changes nothing, for a path this machine cannot run or
// one that is not a row of the table.
bool chooseModulationPath(const ModulationPath& path);
const ModulationPath& activeModulationPath();
