// The frame's window in the headless platform: its first paint over the
// class brush, wheel turns at the pointer, and nothing left behind.
#include "tests/support/harness_editor.h"
#include "tests/support/headless_frame.h"
#include "tests/support/probe_effect.h"
#include "tests/support/probe_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Log = std::vector<std::string>;
}

TEST(FrameWindow, TheFirstPaintErasesInTheButtonFaceColourThenDrawsTheFrame) {
  HWND host = headless::createTopLevelWindow(400, 300);
  Log log;
  auto* frame = new EditorFrame(Rect(0, 0, 100, 50), host, nullptr);
  frame->addView(new ProbeView(Rect(0, 0, 10, 10), "A", &log));
  log.clear();
  // Only WM_PAINT is taken from the queue, so the entry in the log comes from painting and not
  // from another message.
  MSG m{};
  while (PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&m);
  EXPECT_EQ(log, (Log{"A draw"}));
  headless::Image image = headless::imageOfWindow(frame->getWindow());
  ASSERT_EQ(image.width, 100);
  // Outside the 10 by 10 view, as is the frame's last pixel 99,49 below.
  EXPECT_EQ(image.at(50, 25), 0xF0F0F0u) << "no background picture: the class brush shows";
  EXPECT_EQ(image.at(99, 49), 0xF0F0F0u);
  delete frame;
  DestroyWindow(host);
}

TEST(FrameWindow, NothingIsLeftBehindByAFrameOrByItsWindowDyingFirst) {
  // Registering a drop target needs OLE initialised on the thread, and this test has no fixture
  // that could do it. The matching call is at the end.
  OleInitialize(nullptr);
  // Taken before the host exists, so the host and the frame's window make up the two extra windows
  // expected in the loop.
  int windows = headless::liveWindowCount();
  int targets = headless::registeredDropTargetCount();
  int gdiObjects = headless::liveGdiObjectCount();
  HWND host = headless::createTopLevelWindow(400, 300);
  // The round that destroys the host must come last, because both rounds use the same one.
  for (bool hostDiesFirst : {false, true}) {
    auto* frame = new EditorFrame(Rect(0, 0, 100, 50), host, nullptr);
    EXPECT_EQ(headless::liveWindowCount(), windows + 2);
    EXPECT_EQ(headless::registeredDropTargetCount(), targets + 1);
    EXPECT_TRUE(headless::isClassRegistered(EditorFrame::getWindowClassName()));
    frame->redrawView(nullptr);
    if (hostDiesFirst) {
      // Takes the frame's window with it as a child. The drop target must be revoked at this
      // moment, while the EditorFrame object lives on without a window.
      DestroyWindow(host);
      EXPECT_EQ(headless::liveWindowCount(), windows);
      EXPECT_EQ(headless::registeredDropTargetCount(), targets);
    }
    // The class goes only here, with the object, and deleting must also work when the window is
    // already gone.
    delete frame;
    EXPECT_EQ(headless::registeredDropTargetCount(), targets);
    EXPECT_FALSE(headless::isClassRegistered(EditorFrame::getWindowClassName()));
  }
  EXPECT_EQ(headless::liveWindowCount(), windows);
  EXPECT_EQ(headless::liveGdiObjectCount(), gdiObjects);
  OleUninitialize();
}

TEST(FrameWindow, TheClassIsRegisteredAsEveryFrameNeedsIt) {
  HWND host = headless::createTopLevelWindow(400, 300);
  auto* frame = new EditorFrame(Rect(0, 0, 100, 50), host, nullptr);
  const WNDCLASSA* c = headless::registeredClass(EditorFrame::getWindowClassName());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->style, static_cast<UINT>(CS_GLOBALCLASS));
  EXPECT_EQ(c->lpfnWndProc, &EditorFrame::frameWindowProc);
  // Comparing handles works because system cursors and system colour brushes are shared: repeated
  // calls return the same handle.
  EXPECT_EQ(c->hCursor, LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(c->hbrBackground, GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(c->cbClsExtra, 0);
  EXPECT_EQ(c->cbWndExtra, 0);
  delete frame;
  DestroyWindow(host);
}

TEST(FrameWindow, AParentThatIsNoWindowLeavesNoClassBehind) {
  // A host that hands over the handle of a window it already destroyed.
  HWND gone = headless::createTopLevelWindow(400, 300);
  DestroyWindow(gone);
  // The constructor still yields an object, only without a window, so it must be deleted like a
  // working one.
  auto* frame = new EditorFrame(Rect(0, 0, 100, 50), gone, nullptr);
  EXPECT_EQ(frame->getWindow(), nullptr);
  delete frame;
  EXPECT_FALSE(headless::isClassRegistered(EditorFrame::getWindowClassName()));

  // A good frame afterwards shows that the failed one did not upset the registration: the class
  // appears again and goes with its frame.
  HWND host = headless::createTopLevelWindow(400, 300);
  frame = new EditorFrame(Rect(0, 0, 100, 50), host, nullptr);
  EXPECT_TRUE(headless::isClassRegistered(EditorFrame::getWindowClassName()));
  delete frame;
  EXPECT_FALSE(headless::isClassRegistered(EditorFrame::getWindowClassName()));
  DestroyWindow(host);
}

namespace {
// Two views that overlap from 40,40 to 50,50, with B added later and therefore on top.
class WheelTest : public HeadlessFrame {
 protected:
  void SetUp() override {
    HeadlessFrame::SetUp();
    a = new ProbeView(Rect(10, 10, 50, 50), "A", &log);
    frame->addView(a);
    auto* b = new ProbeView(Rect(40, 40, 80, 80), "B", &log);
    b->setMouseEnabled(false);  // views test that themselves
    frame->addView(b);
    log.clear();
  }
  // The pointer is set in screen coordinates, while the tests think in those of the frame's
  // window.
  void pointAt(int x, int y) {
    POINT p = headless::clientToScreen(frame->getWindow(), x, y);
    headless::setPointer(p.x, p.y);
  }
  Log log;
  ProbeView* a = nullptr;
};
}  // namespace

TEST_F(WheelTest, ATurnGoesToTheTopmostViewUnderThePointer) {
  struct Case {
    int x, y;
    bool taken;
    const char* entry;
  };
  // 45,45 lies in both views and goes to B. 50,10 is on A's right edge, which still counts as
  // inside, and 200,100 hits neither view, so the turn is not taken.
  const Case cases[] = {
      {20, 30, true, "A wheel 20,30 1.500000"},
      {45, 45, true, "B wheel 45,45 1.500000"},  // not mouse-enabled, still asked
      {50, 10, true, "A wheel 50,10 1.500000"},
      {200, 100, false, nullptr},
  };
  for (const Case& c : cases) {
    log.clear();
    pointAt(c.x, c.y);
    // The logged position is the pointer's, never 1,1, which shows that the point passed in is not
    // used.
    Point ignored(1, 1);
    EXPECT_EQ(frame->onWheel(nullptr, ignored, 1.5f), c.taken) << c.x << "," << c.y;
    EXPECT_EQ(log, c.entry ? Log{c.entry} : Log{});
  }
}

TEST_F(WheelTest, TheEditorsWheelReachesTheFrame) {
  ProbeEffect effect;
  auto* editor = new HarnessEditor(&effect);  // owned by the effect
  EXPECT_FALSE(editor->onWheel(1.0f)) << "no frame yet";
  editor->attach(frame);
  // Left of and above A, which starts at 10,10.
  pointAt(5, 5);
  EXPECT_FALSE(editor->onWheel(1.0f)) << "no view under the pointer";
  pointAt(15, 16);
  EXPECT_TRUE(editor->onWheel(-2.0f));
  EXPECT_EQ(log, (Log{"A wheel 15,16 -2.000000"}));
  // The frame is the fixture's and outlives the effect, so the editor lets go of it before the
  // effect is destroyed at the end of this scope.
  editor->attach(nullptr);
}
