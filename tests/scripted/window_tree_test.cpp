// Which window of a tree a point of the real window falls on, as every
// window system asks it of the stand-in.
#include "platform/headless/testing.h"
#include "platform/headless/window_tree.h"

#include <gtest/gtest.h>

namespace {

struct Tree {
  Tree() {
    top = headless::createStandInTopLevel(100, 60);
    // A child at (10, 20) of 40 x 30, with a grandchild at (5, 5) of 10 x 10
    // in it; a later child over part of the first; a hidden one.
    child = make(top, 10, 20, 40, 30);
    grandchild = make(child, 5, 5, 10, 10);
    over = make(top, 40, 20, 20, 10);
    hidden = make(top, 70, 0, 30, 60, false);
  }
  ~Tree() { DestroyWindow(top); }
  static HWND make(HWND parent, int x, int y, int w, int h, bool visible = true) {
    return CreateWindowExA(0, "EDIT", "", WS_CHILD | (visible ? WS_VISIBLE : 0), x, y, w, h, parent, nullptr,
                           nullptr, nullptr);
  }
  HWND top, child, grandchild, over, hidden;
};

TEST(WindowTree, FindsTheWindowUnderAPoint) {
  Tree t;
  struct Case {
    const char* what;
    int x, y;
    HWND Tree::*window;
    POINT local;
    HWND Tree::*child;  // of the top-level
  } const cases[] = {
      {"the top-level where no child is", 5, 5, &Tree::top, {5, 5}, nullptr},
      {"a child", 12, 22, &Tree::child, {2, 2}, &Tree::child},
      {"a grandchild, in its own coordinates", 16, 26, &Tree::grandchild, {1, 1}, &Tree::child},
      {"a later child over an earlier one", 45, 25, &Tree::over, {5, 5}, &Tree::over},
      {"the earlier child beside the later one", 45, 35, &Tree::child, {35, 15}, &Tree::child},
      {"a hidden child, which is not there", 80, 30, &Tree::top, {80, 30}, nullptr},
      {"just past a child's right edge", 50, 45, &Tree::top, {50, 45}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    POINT local{-1, -1};
    EXPECT_EQ(headless::windowAt(t.top, c.x, c.y, local), t.*c.window);
    EXPECT_EQ(local.x, c.local.x);
    EXPECT_EQ(local.y, c.local.y);
    EXPECT_EQ(headless::childAt(t.top, c.x, c.y), c.child ? t.*c.child : nullptr);
  }
  EXPECT_TRUE(headless::isInTree(t.grandchild, t.top));
  EXPECT_FALSE(headless::isInTree(t.top, t.child));
  EXPECT_TRUE(headless::hasChildren(t.child));
  EXPECT_FALSE(headless::hasChildren(t.grandchild));
}

}  // namespace
