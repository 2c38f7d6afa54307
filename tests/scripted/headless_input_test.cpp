// The headless pointer and key state, and the scripted input that modal
// mouse loops consume: each pass of a loop sees one state, and every drag
// ends.
#include "platform/headless/testing.h"
#include "tests/support/test_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Pass {
  bool left;
  bool shift;
  POINT pointer;
};
std::vector<Pass> passes;
LPARAM pressPoint = 0;

bool down(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

// Reads all six keys, then the pointer, on every pass, as the toolkit's
// tracking loops do, and runs while the left button is down.
LRESULT CALLBACK draggingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_LBUTTONDOWN) return DefWindowProcA(window, message, wParam, lParam);
  pressPoint = lParam;
  for (int guard = 0; guard < 100; ++guard) {
    Pass p{};
    p.left = down(VK_LBUTTON);
    down(VK_MBUTTON);
    down(VK_RBUTTON);
    p.shift = down(VK_SHIFT);
    down(VK_CONTROL);
    down(VK_MENU);
    GetCursorPos(&p.pointer);
    passes.push_back(p);
    if (!p.left) break;
  }
  return 7;
}

class HeadlessInput : public ::testing::Test {
 protected:
  void SetUp() override {
    host = headless::createTopLevelWindow(400, 300);
    dragged = std::make_unique<TestWindow>("DraggingWindow", draggingProcedure,
                                           WS_CHILD | WS_VISIBLE, 30, 40, 100, 100, host);
    window = dragged->get();
    passes.clear();
    headless::setInput(headless::InputState{});
  }
  void TearDown() override {
    DestroyWindow(host);  // and with it the child
    dragged.reset();
  }
  HWND host = nullptr;
  std::unique_ptr<TestWindow> dragged;
  HWND window = nullptr;
};

}  // namespace

TEST_F(HeadlessInput, KeysAnswerFromTheCurrentState) {
  using namespace headless;
  struct Case {
    unsigned bits;
    int key;
    bool down;
  };
  const Case cases[] = {
      {MouseLeft, VK_LBUTTON, true},       {MouseLeft, VK_RBUTTON, false},
      {MouseRight, VK_RBUTTON, true},      {MouseMiddle, VK_MBUTTON, true},
      {ModifierShift, VK_SHIFT, true},        {ModifierControl, VK_CONTROL, true},
      {ModifierAlt, VK_MENU, true},           {ModifierAlt, VK_SHIFT, false},
      {MouseLeft | ModifierShift, 'A', false},
  };
  for (const Case& c : cases) {
    setInput(InputState{5, 6, c.bits});
    EXPECT_EQ(down(c.key), c.down) << c.bits << " " << c.key;
    EXPECT_EQ(down(c.key), c.down) << "an unscripted state stays";
  }
  POINT p{};
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 6);
}

TEST_F(HeadlessInput, APressWithoutAScriptSeesItsStateOnceThenTheRelease) {
  EXPECT_EQ(headless::pressMouse(window, 12, 34, MouseLeft | ModifierShift), 7);
  EXPECT_EQ(LOWORD(pressPoint), 12);
  EXPECT_EQ(HIWORD(pressPoint), 34);
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_TRUE(passes[0].left);
  EXPECT_TRUE(passes[0].shift);
  EXPECT_EQ(passes[0].pointer.x, 42);  // window at (30, 40) in a host window at (0, 0)
  EXPECT_EQ(passes[0].pointer.y, 74);
  EXPECT_FALSE(passes[1].left);
  EXPECT_TRUE(passes[1].shift);  // modifiers stay, buttons go up
  EXPECT_FALSE(down(VK_LBUTTON));
}

TEST_F(HeadlessInput, AScriptedDragIsSeenOneStatePerPassAndEnds) {
  using namespace headless;
  scriptInput({{50, 60, MouseLeft}, {55, 61, MouseLeft | ModifierShift}, {58, 70, MouseLeft}});
  pressMouse(window, 10, 10);
  struct Expected {
    bool left, shift;
    int x, y;
  };
  const Expected expected[] = {
      {true, false, 40, 50},  // the press itself
      {true, false, 50, 60},
      {true, true, 55, 61},
      {true, false, 58, 70},
      {false, false, 58, 70},  // the script ran out: released where it ended
  };
  ASSERT_EQ(passes.size(), sizeof expected / sizeof expected[0]);
  for (size_t i = 0; i < passes.size(); ++i) {
    EXPECT_EQ(passes[i].left, expected[i].left) << i;
    EXPECT_EQ(passes[i].shift, expected[i].shift) << i;
    EXPECT_EQ(passes[i].pointer.x, expected[i].x) << i;
    EXPECT_EQ(passes[i].pointer.y, expected[i].y) << i;
  }
  EXPECT_EQ(scriptedStatesLeft(), 0u);
}

TEST_F(HeadlessInput, AScriptThatReleasesEarlyLeavesTheRestUnread) {
  using namespace headless;
  scriptInput({{50, 60, 0}, {70, 80, MouseLeft}});
  pressMouse(window, 10, 10);
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_FALSE(passes[1].left);
  EXPECT_EQ(passes[1].pointer.x, 50);
  // The press is over, so what it did not read is gone.
  EXPECT_EQ(scriptedStatesLeft(), 0u);
  EXPECT_FALSE(down(VK_LBUTTON));
}

TEST_F(HeadlessInput, NotingThePointerInMessagesIsNotARead) {
  using namespace headless;
  setInput(InputState{3, 4, MouseLeft});
  scriptInput({{9, 9, MouseLeft}});
  EXPECT_TRUE(down(VK_LBUTTON));
  POINT p{};
  GetCursorPos(&p);
  PostMessageA(window, WM_USER, 0, 0);
  MSG m{};
  PeekMessageA(&m, window, WM_USER, WM_USER, PM_REMOVE);
  EXPECT_EQ(m.pt.x, 3);
  EXPECT_TRUE(down(VK_LBUTTON));  // a second read: the next state
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 9);
}
