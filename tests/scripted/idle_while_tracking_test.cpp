// The throttled idle pass that controls run while they track the mouse:
// at most one paint message and one host idle about every 50 ms, a 4 ms
// sleep otherwise. Virtual time makes the timing exact.
#include "host/gui_editor_base.h"
#include "host/request_codes.h"
#include "platform/headless/testing.h"
#include "platform/headless/window_table.h"
#include "tests/support/fake_host.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/probe_effect.h"

#include <gtest/gtest.h>

namespace {
int paintMessages = 0;
LRESULT CALLBACK countingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) ++paintMessages;
  return DefWindowProcA(window, message, wParam, lParam);
}

class CountingEditor : public GuiEditorBase {
 public:
  explicit CountingEditor(EffectBaseEx* owner) : GuiEditorBase(owner) {}
  void update() override { ++updates; }
  int updates = 0;
};

class IdleWhileTracking : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = countingProcedure;
    wc.lpszClassName = "IdleTestWindow";
    RegisterClassA(&wc);
    window = CreateWindowExA(0, "IdleTestWindow", "", WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                             nullptr, nullptr);
    paintMessages = 0;
    headless::setTickCount(1000);
    effect = std::make_unique<ProbeEffect>(FakeHost::callback);
    editor = new CountingEditor(effect.get());
  }
  void TearDown() override {
    DestroyWindow(window);
    UnregisterClassA("IdleTestWindow", nullptr);
  }
  void invalidate() { headless::invalidateWindow(window, nullptr); }

  FakeHost host;
  HWND window = nullptr;
  std::unique_ptr<ProbeEffect> effect;
  CountingEditor* editor = nullptr;
};
}  // namespace

TEST_F(IdleWhileTracking, PumpsAtOnceAfterAHundredMilliseconds) {
  headless::setTickCount(1150);
  editor->idleWhileTracking();
  EXPECT_EQ(GetTickCount(), 1150u);  // no sleep
  EXPECT_EQ(paintMessages, 1);
  EXPECT_EQ(host.countOf(HOST_IDLE), 1);
  EXPECT_EQ(editor->getLastIdleTicks(), 1150u);
}

TEST_F(IdleWhileTracking, SoonAfterAPumpOnlySleeps) {
  headless::setTickCount(1150);
  editor->idleWhileTracking();
  invalidate();
  headless::advanceTicks(10);
  editor->idleWhileTracking();
  EXPECT_EQ(GetTickCount(), 1164u);
  EXPECT_EQ(paintMessages, 1);
  EXPECT_EQ(host.countOf(HOST_IDLE), 1);
  EXPECT_EQ(editor->getLastIdleTicks(), 1150u);
}

TEST_F(IdleWhileTracking, BetweenFiftyAndAHundredSleepsThenPumps) {
  headless::setTickCount(1060);
  editor->idleWhileTracking();
  EXPECT_EQ(GetTickCount(), 1064u);
  EXPECT_EQ(paintMessages, 1);
  EXPECT_EQ(host.countOf(HOST_IDLE), 1);
  EXPECT_EQ(editor->getLastIdleTicks(), 1064u);

  // 45 ms later is still too soon: 45 + 4 < 50.
  invalidate();
  headless::setTickCount(1064 + 45);
  editor->idleWhileTracking();
  EXPECT_EQ(paintMessages, 1);
  // 46 ms later pumps after the sleep.
  headless::setTickCount(1064 + 46);
  editor->idleWhileTracking();
  EXPECT_EQ(paintMessages, 2);
}

TEST_F(IdleWhileTracking, WithoutAPendingPaintStillIdlesTheHost) {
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
  headless::setTickCount(1200);
  // The pass runs the editor's idle first (one update), and the host's
  // idle request inside does nothing more.
  editor->idleWhileTracking();
  EXPECT_EQ(editor->updates, 2);
  editor->requestUpdate();
  headless::setTickCount(1400);
  host.onCall = [this](const HostCall& call) {
    if (call.code == HOST_IDLE) {
      editor->requestUpdate();
      effect->dispatch(REQ_EDITOR_IDLE, 0, 0, nullptr, 0.0f);
    }
  };
  editor->idleWhileTracking();
  EXPECT_EQ(editor->updates, 3);
  host.onCall = nullptr;
  effect->dispatch(REQ_EDITOR_IDLE, 0, 0, nullptr, 0.0f);
  EXPECT_EQ(editor->updates, 4);
}

TEST(EditorLife, ClosingTheEffectReleasesTheEditorsOle) {
  int before = headless::oleInitializeDepth();
  {
    PluginInstance plugin;
    EXPECT_EQ(headless::oleInitializeDepth(), before + 1);
    EXPECT_EQ(plugin.close(), 1);
  }
  EXPECT_EQ(headless::oleInitializeDepth(), before);
}

TEST(EditorLife, OleRefusedByTheHostsThreadIsNotUndone) {
  int before = headless::unmatchedOleUninitializeCount();
  headless::setComInOtherThreadingMode(true);
  {
    PluginInstance plugin;
    EXPECT_EQ(plugin.close(), 1);
  }
  headless::setComInOtherThreadingMode(false);
  EXPECT_EQ(headless::unmatchedOleUninitializeCount(), before);
}
