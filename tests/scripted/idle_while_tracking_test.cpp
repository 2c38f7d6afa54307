// The throttled idle pass that controls run while they track the mouse:
// at most one paint message and one host idle about every 50 ms, a 4 ms
// sleep otherwise. Virtual time makes the timing exact.
#include "host/request_codes.h"
#include "platform/headless/testing.h"
#include "platform/headless/window_table.h"
#include "tests/support/fake_host.h"
#include "tests/support/harness_editor.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/probe_effect.h"
#include "tests/support/test_window.h"

#include <gtest/gtest.h>

namespace {
// A window procedure is a plain function, so the count lives outside the fixture and outlasts a
// test; it is set back to zero just before the pass being measured.
int paintMessages = 0;
LRESULT CALLBACK countingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) ++paintMessages;
  // The default handling of WM_PAINT validates the window, so one dispatched paint leaves none
  // pending until the next invalidate().
  return DefWindowProcA(window, message, wParam, lParam);
}

class IdleWhileTracking : public ::testing::Test {
 protected:
  void SetUp() override {
    paintMessages = 0;
    headless::setTickCount(1000);
    effect = std::make_unique<ProbeEffect>(FakeHost::callback);
    editor = new HarnessEditor(effect.get());
  }
  void invalidate() { headless::invalidateWindow(window.get(), nullptr); }

  FakeHost host;
  TestWindow window{"IdleTestWindow", countingProcedure, WS_VISIBLE, 0, 0, 50, 50};
  // Declared after the host and the window, so it is destroyed before them and both still exist
  // while the effect goes.
  std::unique_ptr<ProbeEffect> effect;
  HarnessEditor* editor = nullptr;
};
}  // namespace

TEST_F(IdleWhileTracking, PumpsAtMostEveryFiftyMillisecondsAndSleepsOtherwise) {
  // A paint is pending every time: the pass takes it only when it pumps.
  struct Case {
    const char* name;
    uint32_t lastPump, now;
    bool pumps;
    // The clock and the editor's last pump once the pass returns. From 1000, a pass at 1060 sleeps
    // to 1064 and pumps there, so both are 1064; from 1064, a pass at 1109 sleeps to 1113, only 49
    // later, and the last pump stays 1064.
    uint32_t ticksAfter, lastPumpAfter;
  } cases[] = {
      {"a hundred and fifty after: at once", 1000, 1150, true, 1150, 1150},
      {"a hundred after: at once", 1000, 1100, true, 1100, 1100},
      {"sixty after: a sleep, then the pump", 1000, 1060, true, 1064, 1064},
      {"forty-six after: the sleep makes fifty", 1064, 1110, true, 1114, 1114},
      {"forty-five after: too soon even after the sleep", 1064, 1109, false, 1113, 1064},
      {"ten after: only the sleep", 1150, 1160, false, 1164, 1150},
      {"the counter wrapped long ago", 0xFFFFFF00u, 0x10u, true, 0x10u, 0x10u},
      {"the counter wrapped sixty ago", 0xFFFFFFF0u, 0x2Cu, true, 0x30u, 0x30u},
      {"the counter wraps in the sleep", 0xFFFFFFC0u, 0xFFFFFFFEu, true, 0x2u, 0x2u},
      {"the counter wrapped ten ago", 0xFFFFFFFCu, 0x6u, false, 0xAu, 0xFFFFFFFCu},
  };
  for (const Case& c : cases) {
    ProbeEffect tracked(FakeHost::callback);
    headless::setTickCount(c.lastPump);
    // Built after the clock is set to lastPump, because construction takes the current tick as the
    // last pump. The unsigned difference survives a wrap: 0x2C - 0xFFFFFFF0 is 60.
    auto* tracking = new HarnessEditor(&tracked);  // its last pump is now
    // The host is shared by the cases and its count keeps growing, so each case compares against
    // its own start.
    const int idlesBefore = host.countOf(HOST_IDLE);
    invalidate();
    paintMessages = 0;
    headless::setTickCount(c.now);
    tracking->idleWhileTracking();
    EXPECT_EQ(GetTickCount(), c.ticksAfter) << c.name;
    EXPECT_EQ(paintMessages, c.pumps ? 1 : 0) << c.name;
    EXPECT_EQ(host.countOf(HOST_IDLE) - idlesBefore, c.pumps ? 1 : 0) << c.name;
    EXPECT_EQ(tracking->getLastIdleTicks(), c.lastPumpAfter) << c.name;
  }
}

TEST_F(IdleWhileTracking, WithoutAPendingPaintStillIdlesTheHost) {
  // The new visible window may already have a paint waiting; only WM_PAINT is removed here.
  MSG m;
  while (PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&m);
  paintMessages = 0;
  headless::setTickCount(1200);
  editor->idleWhileTracking();
  EXPECT_EQ(paintMessages, 0);
  EXPECT_EQ(host.countOf(HOST_IDLE), 1);
}

TEST_F(IdleWhileTracking, TheHostsIdleRequestInsideIsIgnored) {
  host.onCall = [this](const HostCall& call) {
    if (call.code == HOST_IDLE) effect->dispatch(REQ_EDITOR_IDLE, 0, 0, nullptr, 0.0f);
  };
  editor->requestUpdate();
  editor->idle();
  EXPECT_EQ(editor->updates, 1);
  editor->requestUpdate();
  // 200 ms after the fixture's 1000, far enough for the pass to pump at once and so reach the
  // host.
  headless::setTickCount(1200);
  // The pass runs the editor's idle first (one update), and the host's
  // idle request inside does nothing more.
  editor->idleWhileTracking();
  EXPECT_EQ(editor->updates, 2);
  editor->requestUpdate();
  headless::setTickCount(1400);
  host.onCall = [this](const HostCall& call) {
    if (call.code == HOST_IDLE) {
      // Asked for inside the host's call, after this pass has done its own update: the nested idle
      // must leave it pending, so the count stops at 3.
      editor->requestUpdate();
      effect->dispatch(REQ_EDITOR_IDLE, 0, 0, nullptr, 0.0f);
    }
  };
  editor->idleWhileTracking();
  EXPECT_EQ(editor->updates, 3);
  host.onCall = nullptr;
  // An ordinary idle takes the request left over from the nested call, which also shows that idles
  // are ignored only while the pass is running.
  effect->dispatch(REQ_EDITOR_IDLE, 0, 0, nullptr, 0.0f);
  EXPECT_EQ(editor->updates, 4);
}

TEST(EditorLife, ClosingTheEffectReleasesTheEditorsOle) {
  int before = headless::oleInitializeDepth();
  {
    PluginInstance plugin;
    // OLE is initialized when the effect is created, before any editor window is opened.
    EXPECT_EQ(headless::oleInitializeDepth(), before + 1);
    EXPECT_EQ(plugin.close(), 1);
  }
  EXPECT_EQ(headless::oleInitializeDepth(), before);
}

TEST(EditorLife, OleRefusedByTheHostsThreadIsNotUndone) {
  int before = headless::unmatchedOleUninitializeCount();
  // Set before the effect is created, since that is when OLE is initialized. A refused
  // initialization must not be paired with an uninitialize, which would undo one belonging to the
  // host.
  headless::setComInOtherThreadingMode(true);
  {
    PluginInstance plugin;
    EXPECT_EQ(plugin.close(), 1);
  }
  // The mode is global to the headless platform and would otherwise carry over into later tests.
  headless::setComInOtherThreadingMode(false);
  EXPECT_EQ(headless::unmatchedOleUninitializeCount(), before);
}
