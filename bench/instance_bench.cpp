// What one instance costs: the time of creating it through the entry point
// and closing it, the heap it holds while it lives, and that it makes no
// window, context or GDI object until its editor opens. Also the time and
// heap of opening and closing the editor.
#include "bench/bench_host.h"
#include "bench/counting_allocator.h"
#include "bench/summary_reporter.h"
#include "editor/modulator_editor.h"
#include "effect/modulator_effect.h"
#include "platform/headless/testing.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
using namespace bench;

void createAndClose(benchmark::State& state) {
  headless::CreationCounts made = headless::creationCounts();
  for (auto _ : state) {
    Instance instance;
    benchmark::DoNotOptimize(instance.descriptor());
    instance.close();
  }
  headless::CreationCounts after = headless::creationCounts();
  state.counters["windows"] = static_cast<double>(after.windows - made.windows);
  state.counters["contexts"] = static_cast<double>(after.deviceContexts - made.deviceContexts);
  state.counters["gdi objects"] = static_cast<double>(after.gdiObjects - made.gdiObjects);
}
BENCHMARK(createAndClose);

// Heap held by one live instance, and by its open editor on top.
void heapOfOneInstance(benchmark::State& state) {
  HWND host = headless::createTopLevelWindow(400, 300);
  long long instanceBytes = 0, instanceBlocks = 0, editorBytes = 0, editorBlocks = 0;
  for (auto _ : state) {
    HeapCounts before = heapCounts();
    Instance instance;
    HeapCounts created = heapCounts();
    instance.editorOpen(host);
    HeapCounts opened = heapCounts();
    instance.editorClose();
    instance.close();
    instanceBytes = created.liveBytes - before.liveBytes;
    instanceBlocks = created.allocations - before.allocations;
    editorBytes = opened.liveBytes - created.liveBytes;
    editorBlocks = opened.allocations - created.allocations;
  }
  DestroyWindow(host);
  state.counters["instance heap bytes"] = static_cast<double>(instanceBytes);
  state.counters["instance allocations"] = static_cast<double>(instanceBlocks);
  state.counters["open editor heap bytes"] = static_cast<double>(editorBytes);
  state.counters["open editor allocations"] = static_cast<double>(editorBlocks);
  state.counters["sizeof effect"] = static_cast<double>(sizeof(ModulatorEffect));
  state.counters["sizeof editor"] = static_cast<double>(sizeof(ModulatorEditor));
}
BENCHMARK(heapOfOneInstance)->Iterations(20);

void openAndCloseEditor(benchmark::State& state) {
  HWND host = headless::createTopLevelWindow(400, 300);
  Instance instance;
  for (auto _ : state) {
    instance.editorOpen(host);
    instance.editorClose();
  }
  DestroyWindow(host);
}
BENCHMARK(openAndCloseEditor);
}  // namespace

BENCHMARK_MAIN();
