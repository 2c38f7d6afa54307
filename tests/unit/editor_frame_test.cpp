// The frame in a real child window: press routing, the first paint and idle
// redraws, the view list, the shared window class, cursors, a window that
// dies under the frame, drops handed to views, edit field colours and edit
// gestures relayed to the host.
#include "host/gui_editor_base.h"
#include "host/request_codes.h"
#include "platform/win32.h"
#include "tests/support/fake_host.h"
#include "tests/support/probe_effect.h"
#include "tests/support/probe_view.h"
#include "tests/support/test_window.h"
#include "widgets/canvas.h"
#include "widgets/edit_field_coloring.h"
#include "widgets/editor_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Puts a 320 by 213 frame into a visible host window. The probe views write what happens to them
// into the shared log, and the tests compare its entries and their order.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = hostWindow.get();
    ASSERT_NE(host, nullptr);
    frame = new EditorFrame(Rect(0, 0, 320, 213), host, nullptr);
  }
  void TearDown() override {
    // Happens while the log still exists, since the views write to it as they go. A test that
    // deletes the frame itself sets the pointer to null, which makes this do nothing.
    delete frame;
  }

  // The frame takes over the view's reference, so the returned pointer is good until the frame
  // removes the view with its second argument true.
  ProbeView* add(const std::string& name, const Rect& r) {
    auto* view = new ProbeView(r, name, &log);
    frame->addView(view);
    return view;
  }
  void press(int x, int y) {
    // A sent message is handled before the call returns, so the log can be read at once.
    SendMessageA(frame->getWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  }
  // Brings the frame to its running state: first paint done, nothing dirty.
  void settle() {
    // Idle draws nothing before a first paint, so this comes first. The first idle then redraws
    // the whole frame, which is dirty itself, and the second draws the views that are still dirty.
    frame->redrawView(nullptr);
    frame->idle();
    frame->idle();
    log.clear();
  }

  TestWindow hostWindow{"FrameTestHost", DefWindowProcA, WS_POPUP | WS_VISIBLE, 0, 0, 400, 300};
  HWND host = nullptr;
  EditorFrame* frame = nullptr;
  Log log;
};

}  // namespace

// The search runs from the view added last to the first, skips those that are not mouse-enabled
// and counts all four edges as inside: B takes 150,150, but 151,150 is already outside.
TEST_F(FrameTest, APressGoesToTheTopmostMouseEnabledViewUnderIt) {
  add("A", Rect(10, 10, 100, 100));
  add("B", Rect(50, 50, 150, 150));
  add("D", Rect(110, 0, 210, 50));
  add("C", Rect(120, 0, 200, 40))->setMouseEnabled(false);
  // Adding the views has written entries of its own.
  log.clear();
  struct Case {
    int x, y;
    const char* expected;  // null: nobody
  };
  const Case cases[] = {
      {60, 60, "B press 60,60"},      // the overlap: the one added later
      {20, 20, "A press 20,20"},
      {10, 10, "A press 10,10"},      // left and top edges
      {100, 100, "B press 100,100"},  // A's corner lies under B
      {150, 150, "B press 150,150"},  // right and bottom edges are inside
      {151, 150, nullptr},
      {130, 20, "D press 130,20"},    // C is not mouse-enabled: D below takes it
      {300, 200, nullptr},
  };
  for (const Case& c : cases) {
    log.clear();
    press(c.x, c.y);
    Log expected;
    // With nobody expected the log must be empty, so a press that reached the wrong view fails
    // too.
    if (c.expected) expected.push_back(c.expected);
    EXPECT_EQ(log, expected) << c.x << "," << c.y;
  }
}

TEST_F(FrameTest, EveryPressTakesTheFocusAwayFirst) {
  ProbeView* field = add("F", Rect(0, 0, 20, 20));
  add("A", Rect(30, 30, 60, 60));
  frame->setFocusView(field);
  log.clear();
  press(40, 40);
  // The field learns of the loss before the other view sees the press, and it gets no canvas to
  // draw on.
  EXPECT_EQ(log, (Log{"F focus lost, no canvas", "A press 40,40"}));
  EXPECT_EQ(frame->getFocusView(), nullptr);

  frame->setFocusView(field);
  log.clear();
  // The focus goes even when no view takes the press.
  press(300, 200);  // on no view at all
  EXPECT_EQ(log, (Log{"F focus lost, no canvas"}));
}

TEST_F(FrameTest, TheModalViewTakesEveryPressAndIdleDraw) {
  add("A", Rect(0, 0, 100, 100));
  ProbeView* modal = add("M", Rect(50, 50, 80, 80));
  ProbeView* other = add("O", Rect(200, 0, 220, 20));
  settle();
  ASSERT_TRUE(frame->setModalView(modal));
  // A second modal view is refused while one is set; it takes a null in between to change it.
  EXPECT_FALSE(frame->setModalView(other));
  EXPECT_EQ(frame->getModalView(), modal);
  log.clear();

  press(60, 60);
  press(10, 10);  // outside the modal view: nothing
  EXPECT_EQ(log, (Log{"M press 60,60"}));

  log.clear();
  // Both views are dirty, yet idle draws just the modal one.
  other->setDirty(true);
  modal->setDirty(true);
  frame->idle();
  EXPECT_EQ(log, (Log{"M draw"}));

  log.clear();
  // Ending the modal state is reported to the view as a removal.
  EXPECT_TRUE(frame->setModalView(nullptr));
  EXPECT_EQ(log, (Log{"M removed"}));
  EXPECT_EQ(frame->getModalView(), nullptr);
}

// The frame has a dirty state besides those of its views, so it takes two idle passes after the
// first paint until nothing is left to draw.
TEST_F(FrameTest, IdleDrawsNothingBeforeTheFirstPaintThenOnlyWhatIsDirty) {
  ProbeView* a = add("A", Rect(0, 0, 10, 10));
  add("B", Rect(20, 0, 30, 10));
  log.clear();
  frame->idle();
  EXPECT_TRUE(log.empty()) << "dirty views wait for the first paint";

  frame->redrawView(nullptr);
  EXPECT_EQ(log, (Log{"A draw", "B draw"}));
  log.clear();
  frame->idle();  // the frame itself is still dirty: one more full redraw
  EXPECT_EQ(log, (Log{"A draw", "B draw"}));
  log.clear();
  frame->idle();  // full redraws left the new views dirty: each draws itself
  EXPECT_EQ(log, (Log{"A draw", "B draw"}));
  log.clear();
  frame->idle();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(frame->hasDirtyView());

  a->setDirty(true);
  EXPECT_TRUE(frame->hasDirtyView());
  frame->idle();
  EXPECT_EQ(log, (Log{"A draw"}));
}

// A full redraw draws B but keeps its mark, so the next idle draws B once more. Clearing the marks
// in the full redraw would make that second draw disappear.
TEST_F(FrameTest, AFullRedrawLeavesDirtyChildrenDirty) {
  ProbeView* a = add("A", Rect(0, 0, 10, 10));
  ProbeView* b = add("B", Rect(20, 0, 30, 10));
  settle();
  b->setDirty(true);
  frame->redrawView(nullptr);
  EXPECT_EQ(log, (Log{"A draw", "B draw"}));
  EXPECT_FALSE(a->isDirty());
  EXPECT_TRUE(b->isDirty());
  log.clear();
  frame->idle();
  EXPECT_EQ(log, (Log{"B draw"}));
}

TEST_F(FrameTest, RedrawingOneViewDrawsOnlyItAndAStrangerMeansTheWholeFrame) {
  add("A", Rect(0, 0, 10, 10));
  ProbeView* b = add("B", Rect(20, 0, 30, 10));
  settle();
  // Nothing is dirty after settle(), so B is drawn because it was asked for.
  frame->redrawView(b);
  EXPECT_EQ(log, (Log{"B draw"}));
  log.clear();
  // This view was not added to the frame. Asking for it redraws the frame's own views and leaves
  // the stranger itself undrawn.
  ProbeView stranger(Rect(0, 0, 1, 1), "S", &log);
  frame->redrawView(&stranger);
  EXPECT_EQ(log, (Log{"A draw", "B draw"}));
  log.clear();
}

TEST_F(FrameTest, TheViewListKeepsItsOrderAsItGrows) {
  std::vector<ProbeView*> views;
  // The name is taken from the count before the view is added, which gives V0 to V20.
  while (frame->getViewCount() < 21)
    views.push_back(add("V" + std::to_string(frame->getViewCount()), Rect(0, 0, 1, 1)));
  for (ProbeView* v : views) EXPECT_TRUE(frame->containsView(v));

  log.clear();
  // With true the frame gives up its reference and the view is destroyed; with false, as for V3
  // below, the reference passes to the test, which releases it later.
  frame->removeView(views[1], true);
  EXPECT_EQ(log, (Log{"V1 removed", "V1 destroyed"}));
  log.clear();
  frame->removeView(views[3], false);  // out of the list, but alive
  EXPECT_EQ(log, (Log{"V3 removed"}));
  EXPECT_FALSE(frame->containsView(views[3]));
  EXPECT_EQ(frame->getViewCount(), 19);
  EXPECT_TRUE(frame->removeView(views[3], false)) << "answers true when not found";
  views[3]->release();

  log.clear();
  frame->redrawView(nullptr);
  ASSERT_EQ(log.size(), 19u);
  EXPECT_EQ(log[0], "V0 draw");
  EXPECT_EQ(log[1], "V2 draw");
  EXPECT_EQ(log[2], "V4 draw");
  // Without V1 and V3 the others move up, so V20, once at index 20, is drawn at 18.
  EXPECT_EQ(log[18], "V20 draw");
}

TEST_F(FrameTest, RemovingAllViewsTakesTheFocusFirstAndReleasesEach) {
  ProbeView* field = add("F", Rect(0, 0, 20, 20));
  add("A", Rect(30, 30, 60, 60));
  frame->setFocusView(field);
  log.clear();
  frame->removeAllViews(true);
  // The focus is taken before a view leaves the list, and then each view is removed and released
  // before the next one's turn.
  EXPECT_EQ(log, (Log{"F focus lost, no canvas", "F removed", "F destroyed", "A removed",
                      "A destroyed"}));
  EXPECT_EQ(frame->getViewCount(), 0);
}

TEST_F(FrameTest, RemovingTheShownModalViewLeavesNoneBehind) {
  ProbeView* modal = add("M", Rect(0, 0, 20, 20));
  frame->setModalView(modal);
  // The frame must forget its modal view here, or the redraw, the idle pass and the press below
  // would reach a destroyed object.
  frame->removeView(modal, true);
  EXPECT_EQ(log.back(), "M destroyed");
  EXPECT_EQ(frame->getModalView(), nullptr);
  log.clear();
  frame->redrawView(nullptr);
  frame->idle();
  press(5, 5);
  EXPECT_TRUE(log.empty());
}

TEST_F(FrameTest, APaintMessageDrawsTheWholeFrameAndValidatesTheWindow) {
  add("A", Rect(0, 0, 10, 10));
  add("B", Rect(20, 0, 30, 10));
  log.clear();
  // A new window's first paint may wait for the display; asking for one
  // does not.
  InvalidateRect(frame->getWindow(), nullptr, TRUE);
  // The host window's own paint may come first.
  MSG m{};
  // A paint message keeps coming back until its window is validated, so the limit of 10 ends the
  // loop for a window that stays invalid. The filter takes paints for any window of this thread.
  for (int i = 0; i < 10 && PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
    DispatchMessageA(&m);
  EXPECT_EQ(log, (Log{"A draw", "B draw"}));
  // No update area may be left; otherwise the window would be asked to paint again without end.
  EXPECT_FALSE(GetUpdateRect(frame->getWindow(), nullptr, FALSE));
  EXPECT_FALSE(PeekMessageA(&m, frame->getWindow(), WM_PAINT, WM_PAINT, PM_REMOVE));
  log.clear();
  frame->idle();  // the first paint happened: idle draws from now on
  EXPECT_EQ(log, (Log{"A draw", "B draw"}));
}

TEST_F(FrameTest, FramesShareOneWindowClassWhileAnyNeedsIt) {
  const std::string name = EditorFrame::getWindowClassName();
  EXPECT_EQ(name.size(), 14u);
  EXPECT_EQ(name.compare(0, 6, "Plugin"), 0);
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 6), std::string::npos);
  // A window can be created only from a registered class, so trying it tells whether the class
  // exists.
  auto registered = [&] {
    HWND w = CreateWindowExA(0, name.c_str(), "", WS_CHILD, 0, 0, 1, 1, host, nullptr, nullptr,
                             nullptr);
    if (w) DestroyWindow(w);
    return w != nullptr;
  };
  auto* second = new EditorFrame(Rect(0, 0, 10, 10), host, nullptr);
  EXPECT_TRUE(registered());
  delete frame;
  // Keeps TearDown() from deleting the frame a second time.
  frame = nullptr;
  EXPECT_TRUE(registered()) << "the second frame still needs the class";
  delete second;
  // The last frame takes the class with it, and the next frame has to register it anew.
  EXPECT_FALSE(registered());
  frame = new EditorFrame(Rect(0, 0, 10, 10), host, nullptr);
  EXPECT_TRUE(registered());
}

TEST_F(FrameTest, CursorShapes) {
  HCURSOR before = LoadCursorA(nullptr, IDC_IBEAM);
  // The frame remembers the cursor it finds at its first setCursor() call, so a known one has to
  // be in place by then.
  SetCursor(before);
  struct Case {
    int32_t shape;
    LPCSTR cursor;  // null: the cursor from before the frame's first call
  };
  // The order of the rows counts: 7 and -1 follow the NWSE shape and must leave it, and the
  // default at the end brings back the cursor from the start.
  const Case cases[] = {
      {CursorWait, IDC_WAIT},           {CursorHorizontal, IDC_SIZEWE},
      {CursorVertical, IDC_SIZENS},     {CursorMove, IDC_SIZEALL},
      {CursorDiagonalNESW, IDC_SIZENESW}, {CursorDiagonalNWSE, IDC_SIZENWSE},
      {7, IDC_SIZENWSE},                  // no such shape: unchanged
      {-1, IDC_SIZENWSE},                 {CursorDefault, nullptr},
  };
  for (const Case& c : cases) {
    frame->setCursor(c.shape);
    EXPECT_EQ(GetCursor(), c.cursor ? LoadCursorA(nullptr, c.cursor) : before) << c.shape;
  }

  // A frame that has not changed the cursor has none to bring back, so the default leaves the
  // cross as it is.
  auto* fresh = new EditorFrame(Rect(0, 0, 10, 10), host, nullptr);
  SetCursor(LoadCursorA(nullptr, IDC_CROSS));
  fresh->setCursor(CursorDefault);
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_CROSS));
  delete fresh;
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

TEST_F(FrameTest, AWindowDestroyedFromOutsideStopsAllDrawing) {
  ProbeView* a = add("A", Rect(0, 0, 10, 10));
  settle();
  HWND window = frame->getWindow();
  // Destroying the host window takes its child, the frame's window, along, while the frame object
  // lives on and has to notice.
  DestroyWindow(host);
  host = nullptr;
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(frame->isWindowOpen());
  // With a dirty view there is something to draw, so the empty log shows that idle, the full
  // redraw and the single redraw all stop at the closed window.
  a->setDirty(true);
  frame->idle();
  frame->redrawView(nullptr);
  frame->redrawView(a);
  EXPECT_TRUE(log.empty());
}

TEST_F(FrameTest, DropsGoToTheTopmostViewThatTakesThemUnlessModalOrFocused) {
  ProbeView* below = add("A", Rect(0, 0, 100, 100));
  add("B", Rect(50, 50, 150, 150));
  add("C", Rect(60, 60, 70, 70))->setMouseEnabled(false);
  below->takesDrops = true;
  log.clear();
  char name[] = "x";
  void* items[] = {name};
  Point p(65, 65);
  EXPECT_TRUE(frame->onDrop(items, 1, DropKindFiles, p));
  // B lies on top and is asked first; it declines, and the drop goes on to A. C would be above
  // both but is not mouse-enabled, so it is passed over.
  EXPECT_EQ(log, (Log{"B drop 65,65", "A drop 65,65"}));

  // Even the view that would take the drop is not asked while it is modal, and the same holds for
  // the focus below.
  frame->setModalView(below);
  log.clear();
  EXPECT_FALSE(frame->onDrop(items, 1, DropKindFiles, p));
  EXPECT_TRUE(log.empty());
  frame->setModalView(nullptr);

  frame->setFocusView(below);
  log.clear();
  EXPECT_FALSE(frame->onDrop(items, 1, DropKindFiles, p));
  EXPECT_TRUE(log.empty());
  frame->setFocusView(nullptr);

  Point nowhere(300, 200);
  EXPECT_FALSE(frame->onDrop(items, 1, DropKindFiles, nowhere));
}

namespace {
// A view that names the colours of its edit field and keeps the brush for it. Storing a new brush
// does not delete the old one: the frame does that, and the destructor deletes the last.
class ColouredField : public ProbeView, public EditFieldColoring {
 public:
  using ProbeView::ProbeView;
  ~ColouredField() override {
    if (brush) DeleteObject(brush);
  }
  Color getEditTextColor() const override { return Color{10, 20, 30, 0}; }
  Color getEditBackColor() const override { return Color{200, 100, 50, 0}; }
  HBRUSH getEditBrush() const override { return brush; }
  void setEditBrush(HBRUSH b) override { brush = b; }
  HBRUSH brush = nullptr;
};
}  // namespace

TEST_F(FrameTest, TheFocusViewColoursItsEditField) {
  auto* field = new ColouredField(Rect(0, 0, 20, 20), "F", &log);
  frame->addView(field);
  frame->setFocusView(field);
  HDC screen = GetDC(nullptr);
  // The request just sets colours in a device context, so one in memory does, and no edit field is
  // needed.
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  LRESULT first = SendMessageA(frame->getWindow(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), 0);
  ASSERT_NE(first, 0);
  EXPECT_EQ(reinterpret_cast<HBRUSH>(first), field->brush);
  EXPECT_EQ(GetTextColor(dc), RGB(10, 20, 30));
  EXPECT_EQ(GetBkColor(dc), RGB(200, 100, 50));
  LOGBRUSH description{};
  ASSERT_NE(GetObjectA(field->brush, sizeof description, &description), 0);
  EXPECT_EQ(description.lbColor, RGB(200, 100, 50));

  LRESULT second = SendMessageA(frame->getWindow(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), 0);
  EXPECT_EQ(reinterpret_cast<HBRUSH>(second), field->brush);
  // GetObjectA answers 0 for a handle that no longer exists. Each request makes a new brush, so
  // keeping the old ones would use up more handles with every paint.
  EXPECT_EQ(GetObjectA(reinterpret_cast<HBRUSH>(first), sizeof description, &description), 0)
      << "the previous brush is deleted";
  DeleteDC(dc);
}

// A gesture goes from the frame through the editor and the effect to the host's callback, and the
// parameter's index must arrive unchanged.
TEST_F(FrameTest, EditGesturesReachTheHostThroughTheEditor) {
  FakeHost fakeHost;
  ProbeEffect effect(FakeHost::callback);
  auto* editor = new GuiEditorBase(&effect);  // owned by the effect from here on
  auto* edited = new EditorFrame(Rect(0, 0, 10, 10), host, editor);
  edited->beginEdit(3);
  edited->endEdit(3);
  auto begins = fakeHost.callsOf(HOST_BEGIN_EDIT);
  auto ends = fakeHost.callsOf(HOST_END_EDIT);
  ASSERT_EQ(begins.size(), 1u);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(begins[0].index, 3);
  EXPECT_EQ(ends[0].index, 3);
  // The frame goes while the effect, and with it the editor it points to, still exists.
  delete edited;

  frame->beginEdit(1);  // no editor: nothing happens
  frame->endEdit(1);
  EXPECT_EQ(fakeHost.countOf(HOST_BEGIN_EDIT), 1);
}

TEST(FrameWithoutWindow, HasNoWindowAndTakesNoDrops) {
  // Declared before the frame, so that it is still there when the frame's destructor lets go of
  // the view.
  Log log;
  EditorFrame frame(Rect(0, 0, 10, 10), nullptr, nullptr);
  EXPECT_EQ(frame.getWindow(), nullptr);
  // Taking drops needs a window, so turning them on fails; turning them off succeeds, as there is
  // nothing to undo.
  EXPECT_FALSE(frame.setDropEnabled(true));
  EXPECT_TRUE(frame.setDropEnabled(false));
  auto* a = new ProbeView(Rect(0, 0, 5, 5), "A", &log);
  frame.addView(a);
  frame.redrawView(nullptr);
  frame.idle();
  // The single entry shows that neither the redraw nor the idle pass drew the view.
  EXPECT_EQ(log, (Log{"A attached"}));
}
