// The headless platform with an embedder, as the Linux plug-in's display
// layer takes part in it, played here by a test embedder: the parent it
// adopts for the editor, the window's end, input states that come when the
// user gives them, a popup menu the user answers, the clock. The whole
// plug-in runs over it, as a host drives it.
#include "editor/editor_layout.h"
#include "host/gui_editor_base.h"
#include "host/request_codes.h"
#include "platform/headless/embedding.h"
#include "platform/headless/testing.h"
#include "tests/support/plugin_fixture.h"
#include "widgets/editor_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

namespace {

using headless::InputState;

const HWND foreignWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x2a00007));

class TestEmbedder : public headless::Embedder {
 public:
  HWND adoptParent(HWND foreign, int width, int height) override {
    adoptions.push_back({foreign, {width, height}});
    if (refuseParents) return nullptr;
    standIn = headless::createTopLevelWindow(width, height);
    return standIn;
  }
  void windowDestroyed(HWND window, HWND parent) override { destroyed.push_back({window, parent}); }
  uint32_t tickCount() override { return ticks; }
  void sleep(uint32_t milliseconds) override { sleeps.push_back(milliseconds); }
  void pump() override { ++pumps; }
  // Each entry answers one read that finds no news: a state, or none yet.
  bool nextInput(InputState& state) override {
    ++inputReads;
    if (inputs.empty()) return false;
    std::pair<bool, InputState> next = inputs.front();
    inputs.pop_front();
    if (next.first) state = next.second;
    return next.first;
  }
  void windowDrawn(HWND window) override { drawn.push_back(window); }
  bool trackMenu(const std::vector<headless::MenuItem>& items, UINT, int, int, HWND,
                 UINT_PTR& chosen) override {
    menuItems = items;
    chosen = menuChoice;
    return menuChooses;
  }
  void cursorChanged(HCURSOR cursor) override { cursors.push_back(cursor); }
  void focusChanged(HWND window) override { focus.push_back(window); }

  bool refuseParents = false;
  HWND standIn = nullptr;
  std::vector<std::pair<HWND, std::pair<int, int>>> adoptions;
  std::vector<std::pair<HWND, HWND>> destroyed;
  uint32_t ticks = 7000;
  std::vector<uint32_t> sleeps;
  int pumps = 0;
  int inputReads = 0;
  std::deque<std::pair<bool, InputState>> inputs;
  std::vector<HWND> drawn;
  std::vector<headless::MenuItem> menuItems;
  UINT_PTR menuChoice = 0;
  bool menuChooses = false;
  std::vector<HCURSOR> cursors;
  std::vector<HWND> focus;
};

class Embedding : public ::testing::Test {
 protected:
  void SetUp() override { headless::setEmbedder(&embedder); }
  void TearDown() override {
    plugin.close();
    if (embedder.standIn) DestroyWindow(embedder.standIn);
    headless::setEmbedder(nullptr);
    headless::setInput(InputState{});
  }

  HWND frameWindow() {
    auto* editor = static_cast<GuiEditorBase*>(plugin.effect()->getEditorPointer());
    auto* frame = static_cast<EditorFrame*>(editor->getFrame());
    return frame ? frame->getWindow() : nullptr;
  }
  // The stand-in top-level lies at the screen's origin.
  static InputState at(const Point& p, unsigned bits) { return InputState{p.x, p.y, bits}; }
  std::vector<float> automated(int32_t index) {
    std::vector<float> values;
    for (const HostCall& c : plugin.host.callsOf(HOST_AUTOMATE))
      if (c.index == index) values.push_back(c.opt);
    return values;
  }
  // A press delivered as the display layer delivers it: the state first,
  // then the message to the window under the pointer.
  void press(const Point& p) {
    headless::setInput(at(p, MouseLeft));
    SendMessageA(frameWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  }

  TestEmbedder embedder;
  PluginInstance plugin;
};

TEST_F(Embedding, TheEditorOpensInTheWindowTheEmbedderStandsFor) {
  ASSERT_EQ(plugin.editorOpen(foreignWindow), 1);
  ASSERT_EQ(embedder.adoptions.size(), 1u);
  EXPECT_EQ(embedder.adoptions[0].first, foreignWindow);
  EXPECT_EQ(embedder.adoptions[0].second, std::make_pair(int{editorLayout::editorWidth}, int{editorLayout::editorHeight}));
  HWND frame = frameWindow();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(GetParent(frame), embedder.standIn);
  // No window number of a real display can be taken for a stand-in window.
  if (sizeof(void*) > 4) {
    EXPECT_GT(reinterpret_cast<uintptr_t>(frame), 0xFFFFFFFFu);
  }

  // The host's idle lets the embedder deliver, and the first paint shows.
  embedder.drawn.clear();
  const int pumpsBefore = embedder.pumps;
  plugin.editorIdle();
  EXPECT_GT(embedder.pumps, pumpsBefore);
  UpdateWindow(frame);
  EXPECT_NE(std::find(embedder.drawn.begin(), embedder.drawn.end(), frame), embedder.drawn.end());

  plugin.editorClose();
  ASSERT_FALSE(embedder.destroyed.empty());
  EXPECT_EQ(embedder.destroyed.back(), std::make_pair(frame, embedder.standIn));
}

TEST_F(Embedding, AParentTheEmbedderRefusesOpensNothing) {
  embedder.refuseParents = true;
  const int windows = headless::liveWindowCount();
  EXPECT_EQ(plugin.editorOpen(foreignWindow), 0);
  EXPECT_EQ(embedder.adoptions.size(), 1u);
  EXPECT_EQ(headless::liveWindowCount(), windows);
}

TEST_F(Embedding, ADragFollowsTheStatesAsTheyComeAndEndsWithTheRelease) {
  ASSERT_EQ(plugin.editorOpen(foreignWindow), 1);
  plugin.editorIdle();
  UpdateWindow(frameWindow());
  plugin.setParameter(PARAM_DEPTH, 1.0f);
  plugin.host.clearCalls();
  const Rect& knob = editorLayout::depthKnob.rect;
  const Point top((knob.left + knob.right) / 2, knob.top + 2), left(knob.left + 2, (knob.top + knob.bottom) / 2);
  // Pressed at twelve o'clock (half way), the user holds still for a while
  // (no news), moves the pointer to nine o'clock (low on the scale), holds
  // again, and lets go. Without news the
  // button stays down: only the release ends the drag.
  const InputState none{};
  embedder.inputs = {{false, none}, {false, none}, {false, none},
                     {true, at(left, MouseLeft)},
                     {false, none}, {false, none},
                     {true, at(left, 0)}};
  press(top);
  EXPECT_TRUE(embedder.inputs.empty()) << "the drag ended before the release";
  const std::vector<float> depth = automated(PARAM_DEPTH);
  ASSERT_FALSE(depth.empty());
  EXPECT_NEAR(depth.front(), 0.5f, 0.05f);
  EXPECT_LT(depth.back(), 0.3f);
  EXPECT_EQ(plugin.host.countOf(HOST_BEGIN_EDIT), 1);
  EXPECT_EQ(plugin.host.countOf(HOST_END_EDIT), 1);
  // The knob's loop waited in real time between its passes.
  EXPECT_FALSE(embedder.sleeps.empty());
}

TEST_F(Embedding, TheNoteMenuTakesWhatTheUserChoseInTheRealMenu) {
  ASSERT_EQ(plugin.editorOpen(foreignWindow), 1);
  plugin.editorIdle();
  UpdateWindow(frameWindow());
  plugin.setParameter(PARAM_SYNC, 1.0f);
  plugin.setParameter(PARAM_SPEED, 0.0f);
  plugin.editorIdle();
  const Rect& field = editorLayout::noteMenu.rect;
  const Point inField((field.left + field.right) / 2, (field.top + field.bottom) / 2);
  struct Case {
    bool chooses;
    UINT_PTR id;  // the menu's entries, separators counted
    float speed;
  } const cases[] = {
      {true, 3, 3.0f / 17},   // "1/8"
      {false, 8, 3.0f / 17},  // closed with no choice
      {true, 6, 3.0f / 17},   // a separator chooses nothing
      {true, 8, 7.0f / 17},   // "1/2 T", after the first separator
  };
  for (const Case& c : cases) {
    embedder.menuItems.clear();
    embedder.menuChooses = c.chooses;
    embedder.menuChoice = c.id;
    press(inField);
    headless::setInput(at(inField, 0));
    ASSERT_EQ(embedder.menuItems.size(), 20u) << c.id;
    EXPECT_EQ(embedder.menuItems[0].text, "1/1");
    EXPECT_NEAR(plugin.getParameter(PARAM_SPEED), c.speed, 1e-6) << c.id;
  }
}

TEST_F(Embedding, TimeIsTheEmbeddersClock) {
  headless::setEmbedder(nullptr);
  const uint32_t virtualTicks = GetTickCount();
  headless::setEmbedder(&embedder);
  EXPECT_EQ(GetTickCount(), 7000u);
  Sleep(25);
  embedder.ticks = 7025;
  EXPECT_EQ(GetTickCount(), 7025u);
  EXPECT_EQ(embedder.sleeps, std::vector<uint32_t>{25});
  // Virtual time stood still meanwhile.
  headless::setEmbedder(nullptr);
  EXPECT_EQ(GetTickCount(), virtualTicks);
  headless::setEmbedder(&embedder);
}

}  // namespace
