// What creating an effect, opening its editor and closing both cost in
// system resources: nothing before the editor opens, and nothing left
// behind after any number of cycles.
#include "editor/modulator_editor.h"
#include "platform/headless/testing.h"
#include "tests/support/plugin_fixture.h"

#include <gtest/gtest.h>

namespace {
// Under the address sanitizer a cycle costs some milliseconds; the release
// build runs the full thousand.
#if defined(__SANITIZE_ADDRESS__)
constexpr int cycles = 150;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int cycles = 150;
#else
constexpr int cycles = 1000;
#endif
#else
constexpr int cycles = 1000;
#endif

struct LiveCounts {
  int windows = headless::liveWindowCount();
  int objects = headless::liveGdiObjectCount();
  int classes = headless::registeredClassCount();
};

void expectUnchanged(const LiveCounts& before, const char* what) {
  LiveCounts now;
  EXPECT_EQ(now.windows, before.windows) << what;
  EXPECT_EQ(now.objects, before.objects) << what;
  EXPECT_EQ(now.classes, before.classes) << what;
}

void pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}
}  // namespace

TEST(LifecycleResources, CreatingAndClosingAnEffectTouchesNoWindowOrGdi) {
  headless::CreationCounts made = headless::creationCounts();
  {
    PluginInstance plugin;
    ASSERT_NE(plugin.descriptor(), nullptr);
    char text[512];
    plugin.setSampleRate(48000.0f);
    plugin.setActive(true);
    for (int32_t i = 0; i < 8; ++i) plugin.dispatch(REQ_GET_PARAM_TEXT, i, 0, text);
    plugin.setParameter(PARAM_DEPTH, 0.5f);
    plugin.setProgram(4);
    plugin.editorIdle();
  }
  headless::CreationCounts after = headless::creationCounts();
  EXPECT_EQ(after.windows, made.windows);
  EXPECT_EQ(after.deviceContexts, made.deviceContexts);
  EXPECT_EQ(after.gdiObjects, made.gdiObjects);
}

TEST(LifecycleResources, EditorOpenCloseCycles) {
  HWND host = headless::createTopLevelWindow(400, 300);
  PluginInstance plugin;
  LiveCounts before;
  for (int i = 0; i < cycles; ++i) {
    ASSERT_EQ(plugin.editorOpen(host), 1) << i;
    pump();
    plugin.setParameter(PARAM_SYNC, i % 2 ? 1.0f : 0.0f);
    plugin.setParameter(PARAM_SPEED, (i % 17) / 17.0f);
    plugin.editorIdle();
    plugin.editorClose();
  }
  expectUnchanged(before, "editor cycles");
  plugin.close();
  DestroyWindow(host);
}

TEST(LifecycleResources, EffectCreateCloseCyclesWithTheEditorOpen) {
  HWND host = headless::createTopLevelWindow(400, 300);
  LiveCounts before;
  for (int i = 0; i < cycles; ++i) {
    PluginInstance plugin;
    ASSERT_NE(plugin.descriptor(), nullptr) << i;
    ASSERT_EQ(plugin.editorOpen(host), 1) << i;
    pump();
    plugin.editorIdle();
    // Every other effect is closed with its editor still open.
    if (i % 2) plugin.editorClose();
  }
  expectUnchanged(before, "effect cycles");
  DestroyWindow(host);
}
