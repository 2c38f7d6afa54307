// A thousand editor open/close cycles and a thousand effect create/close
// cycles (every other one closed with its editor open), for valgrind's leak
// check: scripts/test-reliability runs it. Prints the live window and GDI
// object counts before and after, and fails if they differ.
#include "bench/bench_host.h"
#include "host/request_codes.h"
#include "platform/headless/testing.h"

#include <cstdio>
#include <cstdlib>

using namespace bench;

namespace {
void pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}
}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::atoi(argv[1]) : 1000;
  HWND host = headless::createTopLevelWindow(400, 300);
  const int windows = headless::liveWindowCount(), objects = headless::liveGdiObjectCount();
  {
    Instance instance;
    for (int i = 0; i < cycles; ++i) {
      instance.editorOpen(host);
      pump();
      instance.setParameter(2, i % 2 ? 1.0f : 0.0f);
      instance.setParameter(3, static_cast<float>(i % 17) / 17.0f);
      instance.editorIdle();
      instance.editorClose();
    }
  }
  const int windowsAfterEditors = headless::liveWindowCount();
  const int objectsAfterEditors = headless::liveGdiObjectCount();
  for (int i = 0; i < cycles; ++i) {
    Instance instance;
    instance.editorOpen(host);
    pump();
    instance.editorIdle();
    if (i % 2) instance.editorClose();
  }
  const int windowsAfter = headless::liveWindowCount(), objectsAfter = headless::liveGdiObjectCount();
  DestroyWindow(host);
  std::printf("%d editor cycles: windows %d -> %d, GDI objects %d -> %d\n", cycles, windows,
              windowsAfterEditors, objects, objectsAfterEditors);
  std::printf("%d effect cycles: windows %d -> %d, GDI objects %d -> %d\n", cycles,
              windowsAfterEditors, windowsAfter, objectsAfterEditors, objectsAfter);
  const bool same = windowsAfter == windows && objectsAfter == objects &&
                    windowsAfterEditors == windows && objectsAfterEditors == objects;
  return same ? 0 : 1;
}
