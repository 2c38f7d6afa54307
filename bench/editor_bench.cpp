// The editor's drawing, in the headless build: an idle pass that redraws a
// moved knob and a moved fader (with their value fields), an idle pass with
// nothing to do, one after the host re-selected the current program, and a
// full repaint. Each reports how many contexts and GDI objects one pass made.
#include "bench/bench_host.h"
#include "editor/modulator_editor.h"
#include "effect/modulator_effect.h"
#include "host/request_codes.h"
#include "platform/headless/testing.h"
#include "widgets/editor_frame.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {
using namespace bench;

struct OpenEditor {
  OpenEditor() : host(headless::createTopLevelWindow(400, 300)) {
    instance.setParameter(2, 0.0f);  // free speed: the knob's field shows hertz
    instance.editorOpen(host);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    // The first idle after the first paint draws the whole frame, the next
    // one the views still dirty from before it; then all is drawn.
    instance.editorIdle();
    instance.editorIdle();
  }
  ~OpenEditor() {
    instance.editorClose();
    DestroyWindow(host);
  }
  EditorFrame* frame() {
    auto* effect = static_cast<ModulatorEffect*>(instance.descriptor()->effectObject);
    return static_cast<ModulatorEditor*>(effect->getEditorPointer())->getEditorFrame();
  }
  Instance instance;
  HWND host;
};

// Times `pass` alone; `prepare` runs before each pass, outside the timing.
void measurePasses(benchmark::State& state, const std::function<void(OpenEditor&, int)>& prepare,
                   const std::function<void(OpenEditor&)>& pass) {
  OpenEditor editor;
  long long contexts = 0, objects = 0;
  int live = headless::liveGdiObjectCount();
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    prepare(editor, i++);
    headless::CreationCounts before = headless::creationCounts();
    state.ResumeTiming();
    pass(editor);
    state.PauseTiming();
    headless::CreationCounts after = headless::creationCounts();
    contexts += after.deviceContexts - before.deviceContexts;
    objects += after.gdiObjects - before.gdiObjects;
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["contexts/pass"] = static_cast<double>(contexts) / n;
  state.counters["gdi objects/pass"] = static_cast<double>(objects) / n;
  state.counters["gdi objects left"] = headless::liveGdiObjectCount() - live;
}

void idle(OpenEditor& e) { e.instance.editorIdle(); }

void idleAfterKnobAndFaderMoved(benchmark::State& state) {
  measurePasses(
      state,
      [](OpenEditor& e, int i) {
        e.instance.setParameter(3, i % 2 ? 0.3f : 0.7f);  // Speed knob and its field
        e.instance.setParameter(6, i % 2 ? 0.2f : 0.9f);  // Mix fader and its field
      },
      idle);
}
BENCHMARK(idleAfterKnobAndFaderMoved);

void idleWithNothingChanged(benchmark::State& state) {
  measurePasses(state, [](OpenEditor&, int) {}, idle);
}
BENCHMARK(idleWithNothingChanged);

// Hosts that re-send every value redraw the wave display and the note menu:
// both are marked dirty by any new curve or current note, even an equal one.
void idleAfterProgramReselected(benchmark::State& state) {
  measurePasses(
      state,
      [](OpenEditor& e, int) { e.instance.setProgram(0); },
      idle);
}
BENCHMARK(idleAfterProgramReselected);

void fullRepaint(benchmark::State& state) {
  measurePasses(state, [](OpenEditor&, int) {}, [](OpenEditor& e) { e.frame()->redrawView(nullptr); });
}
BENCHMARK(fullRepaint);

// The whole paint message path: invalidate, then the WM_PAINT the frame answers.
void paintMessage(benchmark::State& state) {
  measurePasses(
      state, [](OpenEditor& e, int) { InvalidateRect(e.frame()->getWindow(), nullptr, TRUE); },
      [](OpenEditor&) {
        MSG m;
        while (PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&m);
      });
}
BENCHMARK(paintMessage);
}  // namespace

BENCHMARK_MAIN();
