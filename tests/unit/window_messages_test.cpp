// Windows and their messages as the toolkit relies on them: the queue's
// filters, destruction order, window rectangles, user data and procedures.
#include "platform/win32.h"
#include "tests/support/test_window.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Global, because a window procedure is a plain function and cannot reach the fixture. SetUp
// empties it for each test.
std::vector<std::pair<HWND, UINT>> seen;

// Records just WM_DESTROY and the sixteen codes from WM_USER on, so the messages Windows sends
// while creating a window do not upset the expected lists. Everything still goes to
// DefWindowProcA, without which creation would fail.
LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY || (message >= WM_USER && message < WM_USER + 16))
    seen.emplace_back(window, message);
  return DefWindowProcA(window, message, wParam, lParam);
}

// Filled with what SetWindowLongPtrA returns when the procedure is replaced; the forwarding
// procedure can pass nothing on before that.
WNDPROC previousProcedure = nullptr;
LRESULT CALLBACK forwardingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Leaves its own entry before forwarding, so the list shows which procedure ran first.
  if (message == WM_USER + 5) seen.emplace_back(window, WM_USER + 6);
  return CallWindowProcA(previousProcedure, window, message, wParam, lParam);
}

class WindowMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test body from running without a window class.
    ASSERT_TRUE(windowClass.isRegistered());
    seen.clear();
  }
  void TearDown() override {
    // Destroying a parent takes its children along, so later handles in the list may already be
    // dead. This runs before the windowClass member is destroyed, while the class is still needed.
    for (HWND w : made)
      if (IsWindow(w)) DestroyWindow(w);
  }
  // A popup without border or caption: its window rectangle is exactly the one asked for. It stays
  // hidden unless WS_VISIBLE is passed.
  HWND popup(int x, int y, int width, int height, DWORD visible = 0) {
    HWND w = CreateWindowExA(0, "MessageTestWindow", "", WS_POPUP | visible, x, y, width, height,
                             nullptr, nullptr, nullptr, nullptr);
    made.push_back(w);
    return w;
  }
  HWND child(HWND parent, int x, int y, int width, int height) {
    HWND w = CreateWindowExA(0, "MessageTestWindow", "", WS_CHILD, x, y, width, height, parent,
                             nullptr, nullptr, nullptr);
    made.push_back(w);
    return w;
  }
  TestWindowClass windowClass{"MessageTestWindow", recordingProcedure};
  std::vector<HWND> made;
};

}  // namespace

TEST_F(WindowMessages, PeekFiltersByWindowAndRangeAndKeepsPostingOrder) {
  HWND a = popup(0, 0, 10, 10);
  HWND b = popup(0, 0, 10, 10);
  ASSERT_TRUE(PostMessageA(a, WM_USER + 1, 11, 0));
  ASSERT_TRUE(PostMessageA(b, WM_USER + 2, 22, 0));
  ASSERT_TRUE(PostMessageA(a, WM_USER + 3, 33, 0));
  MSG m{};
  // Three messages are waiting, but none in this range, so the filter must report nothing.
  ASSERT_FALSE(PeekMessageA(&m, nullptr, WM_USER + 4, WM_USER + 9, PM_REMOVE));

  struct Case {
    HWND window;
    UINT low, high, remove;
    UINT expected;
    WPARAM wParam;
  };
  // The order matters, since each removal changes the queue for the next case. The first takes b's
  // message past a's earlier one; the second looks at 33 and leaves it, so the third can still
  // fetch it.
  const Case cases[] = {
      {b, WM_USER, WM_USER + 9, PM_REMOVE, WM_USER + 2, 22},
      {nullptr, WM_USER + 3, WM_USER + 3, PM_NOREMOVE, WM_USER + 3, 33},  // looked at, kept
      {nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE, WM_USER + 3, 33},
      {a, WM_USER, WM_USER + 9, PM_REMOVE, WM_USER + 1, 11},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(PeekMessageA(&m, c.window, c.low, c.high, c.remove)) << c.expected;
    EXPECT_EQ(m.message, c.expected);
    EXPECT_EQ(m.wParam, c.wParam);
  }
  // Three removals for three posts: the queue must be empty now.
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_USER, WM_USER + 9, PM_REMOVE));
}

TEST_F(WindowMessages, DispatchReachesTheProcedure) {
  HWND a = popup(0, 0, 10, 10);
  // Posting only queues the message; the procedure runs at DispatchMessageA below.
  PostMessageA(a, WM_USER + 7, 0, 0);
  MSG m{};
  ASSERT_TRUE(PeekMessageA(&m, a, WM_USER + 7, WM_USER + 7, PM_REMOVE));
  DispatchMessageA(&m);
  // ASSERT, because the next line reads the first entry.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::make_pair(a, static_cast<UINT>(WM_USER + 7)));
}

TEST_F(WindowMessages, DestroyingAParentTellsItFirstThenItsChildren) {
  HWND parent = popup(0, 0, 100, 100);
  HWND first = child(parent, 0, 0, 10, 10);
  HWND grandchild = child(first, 0, 0, 5, 5);
  // Returns after the whole tree is gone, so the recorded order is complete.
  ASSERT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> expected = {
      {parent, WM_DESTROY}, {first, WM_DESTROY}, {grandchild, WM_DESTROY}};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(IsWindow(grandchild));
  // A handle that is already dead is refused, and reading its user data gives 0.
  EXPECT_FALSE(DestroyWindow(parent));
  EXPECT_EQ(GetWindowLongPtrA(first, GWLP_USERDATA), 0);
}

TEST_F(WindowMessages, WindowRectanglesAreOnTheScreen) {
  HWND parent = popup(100, 50, 300, 200);
  HWND inner = child(parent, 10, 20, 40, 30);
  HWND innermost = child(inner, 1, 2, 3, 4);
  struct Case {
    HWND window;
    RECT expected;
  };
  // Child positions count from the parent's client corner and add up: 100 + 10 = 110 for inner,
  // 110 + 1 = 111 for innermost. The right and bottom edges are exclusive, so 110 + 40 = 150.
  const Case cases[] = {
      {parent, {100, 50, 400, 250}},
      {inner, {110, 70, 150, 100}},
      {innermost, {111, 72, 114, 76}},
  };
  for (const Case& c : cases) {
    RECT r{};
    ASSERT_TRUE(GetWindowRect(c.window, &r));
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
  RECT client{};
  ASSERT_TRUE(GetClientRect(inner, &client));
  EXPECT_EQ(client.right, 40);
  EXPECT_EQ(client.bottom, 30);
}

TEST_F(WindowMessages, UserDataAndReplacedProcedures) {
  HWND a = popup(0, 0, 10, 10);
  EXPECT_EQ(GetWindowLongPtrA(a, GWLP_USERDATA), 0);
  // Each call answers the value it replaced, and 0 the first time.
  EXPECT_EQ(SetWindowLongPtrA(a, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(SetWindowLongPtrA(a, GWLP_USERDATA, 99), 1234);
  EXPECT_EQ(GetWindowLongPtrA(a, GWLP_USERDATA), 99);

  previousProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(a, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(forwardingProcedure)));
  ASSERT_NE(previousProcedure, nullptr);
  // The forwarding procedure notes WM_USER + 6 and then calls the recording one, which notes
  // WM_USER + 5.
  SendMessageA(a, WM_USER + 5, 0, 0);
  std::vector<std::pair<HWND, UINT>> expected = {{a, WM_USER + 6}, {a, WM_USER + 5}};
  EXPECT_EQ(seen, expected);
}

// The toolkit keeps its objects' addresses in user data: every bit of a
// pointer must come back, and the 32-bit calls see only the low half of it.
TEST_F(WindowMessages, UserDataHoldsAWholePointer) {
  HWND a = popup(0, 0, 10, 10);
  // The two halves differ and the low one has its top bit set, so a trip through 32 bits would
  // lose the upper half or fill it with ones.
  const LONG_PTR wide = sizeof(LONG_PTR) > 4 ? static_cast<LONG_PTR>(0x7654321089abcdefLL) : 0x89abcdef;
  SetWindowLongPtrA(a, GWLP_USERDATA, wide);
  EXPECT_EQ(GetWindowLongPtrA(a, GWLP_USERDATA), wide);
  EXPECT_EQ(GetWindowLongA(a, GWLP_USERDATA), static_cast<LONG>(0x89abcdef));
  // Styles are 32 bits wide, so the narrow call still reads them whole.
  EXPECT_NE(GetWindowLongA(a, GWL_STYLE) & WS_POPUP, 0);

  // Where pointers are wider, a procedure cannot pass through 32 bits.
  SetLastError(0);
  // A result of 0 alone does not prove a failure; the error code, cleared just before, does.
  LONG procedure = GetWindowLongA(a, GWLP_WNDPROC);
  if (sizeof(LONG_PTR) > sizeof(LONG)) {
    EXPECT_EQ(procedure, 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    EXPECT_EQ(SetWindowLongA(a, GWLP_WNDPROC, 0x1234), 0);
    // The refused call must have left the procedure in place.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(a, GWLP_WNDPROC)), recordingProcedure);
  } else {
    EXPECT_EQ(procedure, static_cast<LONG>(reinterpret_cast<LONG_PTR>(recordingProcedure)));
  }
}
