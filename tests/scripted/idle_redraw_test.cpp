// The host's idle requests redraw only what changed: an idle pass with
// nothing new draws nothing at all, not even a context on the window.
#include "editor/modulator_editor.h"
#include "platform/headless/testing.h"
#include "tests/support/plugin_fixture.h"
#include "widgets/editor_frame.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
class IdleRedraw : public ::testing::Test {
 protected:
  void SetUp() override {
    host = headless::createTopLevelWindow(400, 300);
    ASSERT_EQ(plugin.editorOpen(host), 1);
    settle();
  }
  void TearDown() override {
    plugin.close();
    DestroyWindow(host);
  }
  // Paints what is pending and idles until the editor has caught up.
  void settle() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    plugin.editorIdle();
    plugin.editorIdle();
  }
  HWND frameWindow() {
    auto* editor = static_cast<ModulatorEditor*>(plugin.effect()->getEditorPointer());
    return editor->getEditorFrame()->getWindow();
  }

  PluginInstance plugin;
  HWND host = nullptr;
};
}  // namespace

TEST_F(IdleRedraw, NothingChangedDrawsNothing) {
  struct Case {
    const char* name;
    std::function<void(PluginInstance&)> before;
  } cases[] = {
      {"nothing at all", [](PluginInstance&) {}},
      {"time passed", [](PluginInstance&) { headless::advanceTicks(5000); }},
      // WaveForm, Sync and Speed are left out: a new curve and a new current
      // note are always drawn again, even when they are the ones shown.
      {"the host re-sent Depth, the levels and Mono/Stereo",
       [](PluginInstance& p) {
         for (int32_t i : {1, 4, 5, 6, 7}) p.setParameter(i, p.getParameter(i));
       }},
      {"requests that show nothing",
       [](PluginInstance& p) {
         char text[512];
         for (int32_t i = 0; i < 8; ++i) p.dispatch(REQ_GET_PARAM_TEXT, i, 0, text);
         p.dispatch(REQ_GET_PROGRAM_NAME, 0, 0, text);
       }},
  };
  for (const Case& c : cases) {
    headless::Image before = headless::imageOfWindow(frameWindow());
    c.before(plugin);
    headless::CreationCounts made = headless::creationCounts();
    for (int pass = 0; pass < 3; ++pass) plugin.editorIdle();
    headless::CreationCounts after = headless::creationCounts();
    EXPECT_EQ(after.deviceContexts, made.deviceContexts) << c.name;
    EXPECT_EQ(after.gdiObjects, made.gdiObjects) << c.name;
    EXPECT_EQ(headless::imageOfWindow(frameWindow()).pixels, before.pixels) << c.name;
  }
}

TEST_F(IdleRedraw, AMovedControlIsDrawnOnceThenNotAgain) {
  int objects = headless::liveGdiObjectCount();
  plugin.setParameter(PARAM_SPEED, 0.9f);  // the Speed knob and its field
  plugin.setParameter(PARAM_MIX_LEVEL, 0.1f);  // the Mix fader and its field
  headless::CreationCounts made = headless::creationCounts();
  plugin.editorIdle();
  headless::CreationCounts drawn = headless::creationCounts();
  EXPECT_GT(drawn.deviceContexts, made.deviceContexts);
  EXPECT_EQ(headless::liveGdiObjectCount(), objects);
  plugin.editorIdle();
  plugin.editorIdle();
  EXPECT_EQ(headless::creationCounts().deviceContexts, drawn.deviceContexts);
  EXPECT_EQ(headless::creationCounts().gdiObjects, drawn.gdiObjects);
}
