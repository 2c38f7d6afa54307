// What a host's idle request costs the Linux plug-in (the Trembix2.so named
// by TREMBIX_X11_PLUGIN) on a real X display: with the editor closed, with
// it open and nothing changed, and after one knob moved. For each: the time
// an idle takes and the bytes it writes, which are all the plug-in's own
// connection sends (the host's loop does not run while idles are counted).
// Run under callgrind with --collect-atstart=no, each case's idles are
// collected alone and dumped under the case's name; scripts/bench-x11 runs
// both.
#include "effect/parameters.h"
#include "tests/support/bytes_written.h"
#include "tools/plxhost/hosting/hosted_effect.h"
#include "tools/plxhost/loader/plugin_library.h"
#include "tools/x11host/x11_editor_host.h"

#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int idlesPerRound = 300;

struct Case {
  const char* name;
  bool editorOpen;
  // Before each idle, outside what is counted.
  std::function<void(EffectInstance&, int)> prepare;
};

}  // namespace

int main(int argc, char** argv) {
  const bool instructions = argc > 1 && std::string(argv[1]) == "--instructions";
  const int rounds = instructions ? 1 : 7;
  const char* path = std::getenv("TREMBIX_X11_PLUGIN");
  if (!path || !*path) path = "build/native-release/linux/Trembix2.so";
  std::string error;
  std::unique_ptr<PluginLibrary> library = PluginLibrary::open(path, error);
  std::unique_ptr<HostedEffect> effect = library ? HostedEffect::create(library->entry(), error) : nullptr;
  std::unique_ptr<X11EditorHost> host =
      effect ? X11EditorHost::create(
                   [&](int32_t code, int32_t index, intptr_t value, void* ptr, float opt) {
                     return effect->dispatch(code, index, value, ptr, opt);
                   },
                   "Trembix2 idle", error)
             : nullptr;
  if (!host) {
    std::fprintf(stderr, "x11_editor_idle: %s\n", error.c_str());
    return 1;
  }
  effect->setParameter(PARAM_SYNC, 0.0f);  // free speed: the knob's field shows hertz

  const Case cases[] = {
      {"closed", false, [](EffectInstance&, int) {}},
      {"nothing-changed", true, [](EffectInstance&, int) {}},
      {"one-knob", true,
       [](EffectInstance& e, int i) { e.setParameter(PARAM_SPEED, i % 2 ? 0.3f : 0.7f); }},
  };
  // Under callgrind the times are valgrind's, and the thread's writes
  // include its dumps: only the counts mean anything there.
  if (!instructions) std::printf("%-16s %12s %12s %14s\n", "idle", "ns (median)", "ns (best)", "bytes sent");
  for (const Case& c : cases) {
    if (c.editorOpen && !host->editorOpen()) {
      if (host->openEditor() != 1) {
        std::fprintf(stderr, "x11_editor_idle: the editor did not open\n");
        return 1;
      }
      // The first paint, the exposures and the first idles' full redraws.
      host->runFor(1000);
    }
    std::vector<double> perIdle;
    long long bytes = 0;
    for (int round = 0; round < rounds; ++round) {
      std::chrono::nanoseconds spent{0};
      const long long before = bytesWrittenByThisThread();
      CALLGRIND_ZERO_STATS;
      for (int i = 0; i < idlesPerRound; ++i) {
        c.prepare(*effect, i);
        CALLGRIND_TOGGLE_COLLECT;
        const auto start = std::chrono::steady_clock::now();
        effect->editorIdle();
        spent += std::chrono::steady_clock::now() - start;
        CALLGRIND_TOGGLE_COLLECT;
      }
      CALLGRIND_DUMP_STATS_AT(c.name);
      bytes = bytesWrittenByThisThread() - before;
      perIdle.push_back(static_cast<double>(spent.count()) / idlesPerRound);
      // The host's own events, between rounds only.
      host->window().pumpEvents();
    }
    std::sort(perIdle.begin(), perIdle.end());
    if (!instructions)
      std::printf("%-16s %12.0f %12.0f %14.1f\n", c.name, perIdle[perIdle.size() / 2], perIdle.front(),
                  static_cast<double>(bytes) / idlesPerRound);
  }
  std::printf("%d idles a case\n", idlesPerRound);
  return 0;
}
