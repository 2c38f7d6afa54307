// Hosts that call in unusual orders: editor requests before the editor is
// open or after it is closed, a frame window destroyed behind the editor's
// back, processing before the host ever activates the effect.
#include "editor/modulator_editor.h"
#include "host/four_char_code.h"
#include "platform/headless/testing.h"
#include "tests/support/plugin_fixture.h"
#include "widgets/editor_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {
ModulatorEditor* editorOf(PluginInstance& plugin) {
  return static_cast<ModulatorEditor*>(plugin.effect()->getEditorPointer());
}

// The counts of what is alive, which every order below must leave as it was.
struct LiveCounts {
  int windows = headless::liveWindowCount();
  int objects = headless::liveGdiObjectCount();
  bool operator==(const LiveCounts& o) const { return windows == o.windows && objects == o.objects; }
};

std::vector<float> renderBlock(PluginInstance& plugin, int32_t frames) {
  std::vector<float> in(static_cast<size_t>(frames), 0.5f), left(in.size()), right(in.size());
  float* inputs[2] = {in.data(), in.data()};
  float* outputs[2] = {left.data(), right.data()};
  plugin.processOverwrite(inputs, outputs, frames);
  left.insert(left.end(), right.begin(), right.end());
  return left;
}
}  // namespace

TEST(HostCallOrder, EditorRequestsWithNoEditorOpen) {
  // Each sequence reaches the editor while it has no window; every request
  // answers as for a closed editor and nothing is created or left behind.
  struct Case {
    const char* name;
    std::function<void(PluginInstance&)> calls;
  } cases[] = {
      {"idle before open", [](PluginInstance& p) { p.editorIdle(); }},
      {"close without open", [](PluginInstance& p) { p.editorClose(); }},
      {"close twice after open",
       [](PluginInstance& p) {
         HWND host = headless::createTopLevelWindow(400, 300);
         p.editorOpen(host);
         p.editorClose();
         p.editorClose();
         p.editorIdle();
         DestroyWindow(host);
       }},
      {"keys, wheel and parameters while closed",
       [](PluginInstance& p) {
         p.dispatch(REQ_EDITOR_KEY_DOWN, 'a', 0, nullptr, 0.0f);
         p.dispatch(REQ_EDITOR_KEY_UP, 'a', 0, nullptr, 0.0f);
         EXPECT_EQ(p.dispatch(REQ_VENDOR_SPECIFIC, fourCharCode("nvHo"), fourCharCode("Whee"), nullptr, 1.0f), 0);
         p.setParameter(PARAM_DEPTH, 0.5f);
         p.setProgram(3);
         p.editorIdle();
       }},
  };
  for (const Case& c : cases) {
    LiveCounts before;
    headless::CreationCounts made = headless::creationCounts();
    {
      PluginInstance plugin;
      c.calls(plugin);
      EXPECT_EQ(editorOf(plugin)->getEditorFrame(), nullptr) << c.name;
      EXPECT_EQ(plugin.close(), 1) << c.name;
    }
    EXPECT_TRUE(LiveCounts() == before) << c.name;
    if (std::string(c.name) != "close twice after open") {
      EXPECT_EQ(headless::creationCounts().windows, made.windows) << c.name;
      EXPECT_EQ(headless::creationCounts().deviceContexts, made.deviceContexts) << c.name;
    }
  }
}

TEST(HostCallOrder, OpenWithoutAWindowGivesAFrameWithNone) {
  LiveCounts before;
  {
    PluginInstance plugin;
    EXPECT_EQ(plugin.editorOpen(nullptr), 1);
    ASSERT_NE(editorOf(plugin)->getEditorFrame(), nullptr);
    EXPECT_EQ(editorOf(plugin)->getEditorFrame()->getWindow(), nullptr);
    plugin.setParameter(PARAM_SPEED, 0.7f);
    plugin.editorIdle();
    EXPECT_EQ(headless::liveWindowCount(), before.windows);
    // A later open into a real window works as a first one.
    HWND host = headless::createTopLevelWindow(400, 300);
    EXPECT_EQ(plugin.editorOpen(host), 1);
    EXPECT_EQ(GetParent(editorOf(plugin)->getEditorFrame()->getWindow()), host);
    plugin.editorClose();
    DestroyWindow(host);
  }
  EXPECT_TRUE(LiveCounts() == before);
}

TEST(HostCallOrder, OpenIntoWhatIsNoWindowAnswersZero) {
  HWND gone = headless::createTopLevelWindow(400, 300);
  DestroyWindow(gone);
  struct Case {
    const char* name;
    HWND parent;
  } const cases[] = {
      {"a window destroyed before", gone},
      {"a number that names no window", reinterpret_cast<HWND>(static_cast<uintptr_t>(0x2a00007))},
  };
  for (const Case& c : cases) {
    LiveCounts before;
    PluginInstance plugin;
    // The host then shows its own controls rather than an empty window.
    EXPECT_EQ(plugin.editorOpen(c.parent), 0) << c.name;
    EXPECT_EQ(editorOf(plugin)->getEditorFrame(), nullptr) << c.name;
    EXPECT_FALSE(headless::isClassRegistered(EditorFrame::getWindowClassName())) << c.name;
    EXPECT_TRUE(LiveCounts() == before) << c.name;
    plugin.setParameter(PARAM_DEPTH, 0.25f);
    plugin.editorIdle();
    EXPECT_EQ(plugin.dispatch(REQ_VENDOR_SPECIFIC, fourCharCode("nvHo"), fourCharCode("Whee"), nullptr, 1.0f), 0)
        << c.name;
    plugin.editorClose();
    HWND host = headless::createTopLevelWindow(400, 300);
    EXPECT_EQ(plugin.editorOpen(host), 1) << c.name;
    EXPECT_EQ(GetParent(editorOf(plugin)->getEditorFrame()->getWindow()), host) << c.name;
    plugin.editorClose();
    DestroyWindow(host);
  }
}

TEST(HostCallOrder, FrameWindowDestroyedFromOutside) {
  HWND host = headless::createTopLevelWindow(400, 300);
  LiveCounts before;
  {
    PluginInstance plugin;
    ASSERT_EQ(plugin.editorOpen(host), 1);
    HWND frameWindow = editorOf(plugin)->getEditorFrame()->getWindow();
    ASSERT_NE(frameWindow, nullptr);
    ASSERT_TRUE(DestroyWindow(frameWindow));
    EXPECT_EQ(headless::liveWindowCount(), before.windows);

    // The editor still answers and draws nothing into the dead window.
    headless::CreationCounts made = headless::creationCounts();
    plugin.setParameter(PARAM_DEPTH, 0.25f);
    plugin.setParameter(PARAM_SYNC, 0.0f);
    plugin.editorIdle();
    EXPECT_EQ(plugin.dispatch(REQ_VENDOR_SPECIFIC, fourCharCode("nvHo"), fourCharCode("Whee"), nullptr, 1.0f), 0);
    EXPECT_EQ(headless::creationCounts().deviceContexts, made.deviceContexts);
    EXPECT_FLOAT_EQ(plugin.getParameter(1), 0.25f);

    // Closed and opened again, it builds a new window in the same host window.
    plugin.editorClose();
    ASSERT_EQ(plugin.editorOpen(host), 1);
    HWND reopened = editorOf(plugin)->getEditorFrame()->getWindow();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(GetParent(reopened), host);
    EXPECT_EQ(headless::liveWindowCount(), before.windows + 1);
    EXPECT_EQ(plugin.close(), 1);
  }
  EXPECT_TRUE(LiveCounts() == before);
  DestroyWindow(host);
}

TEST(HostCallOrder, ProcessingBeforeTheFirstActivation) {
  // A host that never sends REQ_SET_ACTIVE gets what an activated effect
  // gives, in every program: the constructor leaves the state resume leaves.
  for (intptr_t program = 0; program < 8; ++program) {
    PluginInstance neverActivated, activated;
    neverActivated.setProgram(program);
    activated.setProgram(program);
    activated.setActive(true);
    for (int32_t frames : {1, 300, 64}) {
      std::vector<float> a = renderBlock(neverActivated, frames);
      std::vector<float> b = renderBlock(activated, frames);
      ASSERT_EQ(a, b) << "program " << program << " block of " << frames;
    }
  }
}

TEST(HostCallOrder, SuspendedEffectStillProcessesAndResumesAligned) {
  // Suspend changes nothing; processing while suspended runs on, and the
  // next resume starts the oscillator from the top again.
  PluginInstance plugin, fresh;
  plugin.setActive(true);
  renderBlock(plugin, 500);
  plugin.setActive(false);
  std::vector<float> whileSuspended = renderBlock(plugin, 64);
  for (float v : whileSuspended) ASSERT_TRUE(std::isfinite(v));
  plugin.setActive(true);
  fresh.setActive(true);
  // The anti-denormal offset carries over, so compare by gain: the same
  // phase gives the same output within the offset's reach.
  std::vector<float> a = renderBlock(plugin, 64), b = renderBlock(fresh, 64);
  ASSERT_EQ(a.size(), b.size());
  for (size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k], b[k], 1e-6) << k;
}

TEST(HostCallOrder, ClosedFromTheHostsCallbacksDuringAGesture) {
  // The host closes the editor, or the effect, from inside a call the
  // editor makes while the user's gesture runs in its loops. The gesture
  // ends cleanly, the close takes effect as it ends, and after REQ_CLOSE
  // has answered the host hears nothing more.
  enum class Gesture { DisplayDrag, TypedValue, Wheel };
  struct Case {
    const char* name;
    Gesture gesture;
    int32_t trigger;
    bool closeEffect;
  } cases[] = {
      {"display drag, begin edit, editor", Gesture::DisplayDrag, HOST_BEGIN_EDIT, false},
      {"display drag, idle, editor", Gesture::DisplayDrag, HOST_IDLE, false},
      {"display drag, idle, effect", Gesture::DisplayDrag, HOST_IDLE, true},
      {"display drag, automation, effect", Gesture::DisplayDrag, HOST_AUTOMATE, true},
      {"typed value, automation, editor", Gesture::TypedValue, HOST_AUTOMATE, false},
      {"typed value, automation, effect", Gesture::TypedValue, HOST_AUTOMATE, true},
      {"wheel, automation, effect", Gesture::Wheel, HOST_AUTOMATE, true},
  };
  HWND host = headless::createTopLevelWindow(400, 300);
  for (const Case& c : cases) {
    LiveCounts before;
    PluginInstance plugin;
    ASSERT_EQ(plugin.editorOpen(host), 1) << c.name;
    plugin.setParameter(PARAM_SYNC, 0.0f);
    plugin.editorIdle();
    HWND frame = editorOf(plugin)->getEditorFrame()->getWindow();

    bool closed = false, calledAfterClose = false;
    plugin.host.onCall = [&](const HostCall& call) {
      if (closed) calledAfterClose = true;
      if (call.code != c.trigger || closed) return;
      closed = true;
      if (c.closeEffect)
        EXPECT_EQ(plugin.close(), 1) << c.name;
      else
        plugin.editorClose();
    };

    POINT origin = headless::clientToScreen(frame, 0, 0);
    switch (c.gesture) {
      case Gesture::DisplayDrag: {
        std::vector<headless::InputState> script;
        for (int i = 0; i < 60; ++i) script.push_back({origin.x + 100, origin.y + 45 + i % 30, MouseLeft});
        headless::scriptInput(script);
        headless::pressMouse(frame, 100, 45);
        break;
      }
      case Gesture::TypedValue:
        headless::pressMouse(frame, 63, 144);
        SetWindowTextA(GetFocus(), "12");
        headless::pressKey(VK_RETURN);
        break;
      case Gesture::Wheel:
        headless::setPointer(origin.x + 64, origin.y + 171);
        plugin.dispatch(REQ_VENDOR_SPECIFIC, fourCharCode("nvHo"), fourCharCode("Whee"), nullptr, 1.0f);
        break;
    }
    plugin.host.onCall = nullptr;

    EXPECT_TRUE(closed) << c.name << ": the host was never called with the trigger";
    EXPECT_FALSE(calledAfterClose && c.closeEffect) << c.name;
    if (!c.closeEffect) {
      EXPECT_EQ(editorOf(plugin)->getEditorFrame(), nullptr) << c.name;
      EXPECT_EQ(plugin.close(), 1) << c.name;
    }
    EXPECT_TRUE(LiveCounts() == before) << c.name;
  }
  DestroyWindow(host);
}
