// Hosts set parameters and switch programs from their audio thread while
// the editor lives on another: such a change reaches the editor's controls
// at its next idle, on its own thread, and not before; a change on the
// editor's thread shows at once. Threads here run one after the other, so
// what the editor shows is known at every point.
#include "tests/support/editor_readout.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/test_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {
void onAnotherThread(const std::function<void()>& work) { std::thread(work).join(); }

std::string shown(PluginInstance& plugin) { return editorReadout(*plugin.effect()); }

class EditorThreads : public ::testing::Test {
 protected:
  // What a newly opened editor shows of the effect's values now.
  std::string shownWhenOpened(PluginInstance& plugin) {
    plugin.editorClose();
    EXPECT_EQ(plugin.editorOpen(host.get()), 1);
    return shown(plugin);
  }

  TestWindow host{"EditorThreadsHost", DefWindowProcA, WS_OVERLAPPEDWINDOW, 0, 0, 400, 300};
};

// A change from program 0 that moves every kind of control: a shape, Sync
// off (the note menu leaves), levels, Mono/Stereo.
void changeSeveral(PluginInstance& plugin) {
  plugin.setParameter(PARAM_WAVEFORM, 0.25f);
  plugin.setParameter(PARAM_DEPTH, 0.3f);
  plugin.setParameter(PARAM_SYNC, 0.0f);
  plugin.setParameter(PARAM_SPEED, 0.5f);
  plugin.setParameter(PARAM_INPUT_LEVEL, 0.4f);
  plugin.setParameter(PARAM_MIX_LEVEL, 0.7f);
  plugin.setParameter(PARAM_MONO_STEREO, 1.0f);
}
}  // namespace

TEST_F(EditorThreads, ChangesShowAtOnceOnlyOnTheEditorsThread) {
  struct Case {
    const char* name;
    bool fromEditorsThread;
    std::function<void(PluginInstance&)> change;
  } cases[] = {
      {"parameters here", true, changeSeveral},
      {"parameters elsewhere", false, changeSeveral},
      {"a program here", true, [](PluginInstance& p) { p.setProgram(7); }},
      {"a program elsewhere", false, [](PluginInstance& p) { p.setProgram(7); }},
      // The later value wins, not the one that was marked.
      {"a parameter elsewhere, then here", true,
       [](PluginInstance& p) {
         onAnotherThread([&] { p.setParameter(PARAM_DEPTH, 0.2f); });
         p.setParameter(PARAM_DEPTH, 0.9f);
       }},
      {"a parameter elsewhere, then a program here", true,
       [](PluginInstance& p) {
         onAnotherThread([&] { p.setParameter(PARAM_DEPTH, 0.2f); });
         p.setProgram(7);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PluginInstance plugin;
    ASSERT_EQ(plugin.editorOpen(host.get()), 1);
    plugin.editorIdle();
    const std::string before = shown(plugin);
    if (c.fromEditorsThread)
      c.change(plugin);
    else
      onAnotherThread([&] { c.change(plugin); });
    const std::string beforeIdle = shown(plugin);
    plugin.editorIdle();
    const std::string afterIdle = shown(plugin);
    const std::string expected = shownWhenOpened(plugin);
    ASSERT_NE(expected, before);
    EXPECT_EQ(beforeIdle, c.fromEditorsThread ? expected : before);
    EXPECT_EQ(afterIdle, expected);
    plugin.editorClose();
  }
}

TEST_F(EditorThreads, TheEditorsThreadIsTheOneThatOpenedIt) {
  // A host that makes its effects on a thread of their own and opens the
  // editor on its user-interface thread.
  std::unique_ptr<PluginInstance> plugin;
  onAnotherThread([&] { plugin.reset(new PluginInstance); });
  ASSERT_EQ(plugin->editorOpen(host.get()), 1);
  plugin->editorIdle();

  plugin->setParameter(PARAM_DEPTH, 0.3f);
  const std::string atOnce = shown(*plugin);
  EXPECT_EQ(atOnce, shownWhenOpened(*plugin));

  const std::string before = shown(*plugin);
  onAnotherThread([&] { plugin->setParameter(PARAM_DEPTH, 0.6f); });
  EXPECT_EQ(shown(*plugin), before);
  plugin->editorIdle();
  const std::string atIdle = shown(*plugin);
  EXPECT_EQ(atIdle, shownWhenOpened(*plugin));
  plugin->editorClose();
}
