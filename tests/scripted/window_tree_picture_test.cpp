// The stand-in's picture of a window tree, as a window system shows it:
// which rectangles changed since it last looked, and the pixels composed.
#include "platform/headless/testing.h"
#include "platform/headless/window_tree_picture.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int treeWidth = 100, treeHeight = 60;

// Top to bottom, then left to right, so the expected texts do not depend on the order in which the
// picture reports its rectangles.
std::vector<RECT> sorted(std::vector<RECT> rects) {
  std::sort(rects.begin(), rects.end(), [](const RECT& a, const RECT& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  return rects;
}

// Written as left,top-right,bottom and parted by spaces, with right and bottom just outside the
// rectangle, as in a RECT.
std::string describe(const std::vector<RECT>& rects) {
  std::string text;
  for (const RECT& r : sorted(rects))
    text += (text.empty() ? "" : " ") + std::to_string(r.left) + "," + std::to_string(r.top) + "-" +
            std::to_string(r.right) + "," + std::to_string(r.bottom);
  return text.empty() ? "(none)" : text;
}

// The rectangle is in the window's own client coordinates, so the same numbers land elsewhere on
// the child than on its parent.
void fill(HWND window, RECT r, COLORREF color) {
  HDC dc = GetDC(window);
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  ReleaseDC(window, dc);
}

struct Tree {
  Tree() {
    WNDCLASSA c{};
    c.lpfnWndProc = DefWindowProcA;
    c.lpszClassName = "TreePictureTest";
    RegisterClassA(&c);
    top = CreateWindowExA(0, "TreePictureTest", "", WS_POPUP, 0, 0, treeWidth, treeHeight, nullptr,
                          nullptr, nullptr, nullptr);
    // A child at (10, 20) of 30 x 20 that reaches past nothing.
    child = CreateWindowExA(0, "TreePictureTest", "", WS_CHILD | WS_VISIBLE, 10, 20, 30, 20, top,
                            nullptr, nullptr, nullptr);
    // Each window's pixels are made as it is first drawn, which changes all
    // of it: done before the cases look.
    fill(top, RECT{0, 0, 1, 1}, RGB(0, 0, 0));
    fill(child, RECT{0, 0, 1, 1}, RGB(0, 0, 0));
    // Made after both windows have been drawn. The first takeChanges throws away what the set-up
    // changed, so a case that does nothing gets "(none)".
    picture = std::make_unique<headless::WindowTreePicture>(top, treeWidth, treeHeight);
    picture->takeChanges();
  }
  ~Tree() {
    // This destroys the child too, if a case has not already done so. The class goes last, since
    // it cannot be unregistered while a window still uses it.
    DestroyWindow(top);
    UnregisterClassA("TreePictureTest", nullptr);
  }
  HWND top, child;
  std::unique_ptr<headless::WindowTreePicture> picture;
};

TEST(WindowTreePicture, TellsWhichRectanglesChanged) {
  struct Case {
    const char* what;
    std::function<void(Tree&)> change;
    // In the top-level's coordinates: the child's 2,3-6,5 moves by its origin 10,20 to
    // 12,23-16,25. A child hidden or destroyed changes all it covered, 10,20-40,40.
    const char* changed;
  } const cases[] = {
      {"nothing", [](Tree&) {}, "(none)"},
      {"two parts of the top-level drawn far apart",
       [](Tree& t) {
         // The two parts must come back as two rectangles, not as one around both.
         fill(t.top, RECT{0, 0, 8, 8}, RGB(255, 0, 0));
         fill(t.top, RECT{60, 40, 70, 50}, RGB(0, 255, 0));
       },
       "0,0-8,8 60,40-70,50"},
      {"the child drawn, in the top-level's coordinates",
       [](Tree& t) { fill(t.child, RECT{2, 3, 6, 5}, RGB(0, 0, 255)); }, "12,23-16,25"},
      {"a window of another tree drawn",
       [](Tree&) {
         HWND other = headless::createTopLevelWindow(40, 40);
         fill(other, RECT{0, 0, 4, 4}, RGB(1, 2, 3));
         DestroyWindow(other);
       },
       "(none)"},
      {"the child hidden", [](Tree& t) { SetWindowLongA(t.child, GWL_STYLE, WS_CHILD); }, "10,20-40,40"},
      {"the child destroyed", [](Tree& t) { DestroyWindow(t.child); }, "10,20-40,40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, as some hide or destroy the child. The previous tree has
    // unregistered the class by then, so it can be registered again.
    Tree tree;
    c.change(tree);
    // Taking the changes also clears them, which the second call checks.
    EXPECT_EQ(describe(tree.picture->takeChanges()), c.changed);
    EXPECT_EQ(describe(tree.picture->takeChanges()), "(none)") << "told twice";
  }
}

TEST(WindowTreePicture, ComposesTheChildOverItsParent) {
  Tree tree;
  // This paints the child's area as well, so the child's colour there shows that it is laid over
  // the parent.
  fill(tree.top, RECT{0, 0, treeWidth, treeHeight}, RGB(10, 20, 30));
  fill(tree.child, RECT{0, 0, 30, 20}, RGB(200, 100, 50));
  // A part that holds both, from (8, 18) to (12, 22).
  std::vector<uint32_t> pixels(16);
  // Fills 4 x 4 pixels, row after row with no gap, which is why the vector holds 16.
  tree.picture->compose(RECT{8, 18, 12, 22}, pixels.data());
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // The part starts at (8, 18) and the child at (10, 20), so the child begins two pixels in
      // and two down and covers the lower right quarter.
      const bool onChild = x >= 2 && y >= 2;
      // Red is in the high byte: 200, 100, 50 is C8, 64, 32 and 10, 20, 30 is 0A, 14, 1E.
      EXPECT_EQ(pixels[y * 4 + x], onChild ? 0xC86432u : 0x0A141Eu) << x << "," << y;
    }
}

}  // namespace
