// Which pixels a one-pixel line lights when its path passes exactly between
// two of them: the wave display's curve is made of such lines, so both
// builds must choose alike.
#include "tests/support/memory_surface.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(LineRasterising, HalfwayPointsGoToTheSmallerCoordinate) {
  struct Case {
    int dx, dy;
    std::vector<std::pair<int, int>> lit;  // relative to the start, end point left out
  } cases[] = {
      {4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
      {4, -1, {{0, 0}, {1, 0}, {2, -1}, {3, -1}}},
      {-4, 1, {{0, 0}, {-1, 0}, {-2, 0}, {-3, 1}}},
      {-4, -1, {{0, 0}, {-1, 0}, {-2, -1}, {-3, -1}}},
      {1, 4, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
      {1, -4, {{0, 0}, {0, -1}, {0, -2}, {1, -3}}},
      {-1, 4, {{0, 0}, {0, 1}, {-1, 2}, {-1, 3}}},
      {-1, -4, {{0, 0}, {0, -1}, {-1, -2}, {-1, -3}}},
      {6, 3, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {-6, -3, {{0, 0}, {-1, -1}, {-2, -1}, {-3, -2}, {-4, -2}, {-5, -3}}},
      {-3, 6, {{0, 0}, {-1, 1}, {-1, 2}, {-2, 3}, {-2, 4}, {-3, 5}}},
      {2, -1, {{0, 0}, {1, -1}}},
      {5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},  // no halfway point: nearest
      {3, 3, {{0, 0}, {1, 1}, {2, 2}}},
  };
  const COLORREF ink = RGB(255, 255, 255), paper = RGB(0, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << c.dx << "," << c.dy);
    MemorySurface s(32, 32, paper);
    HPEN pen = CreatePen(PS_SOLID, 1, ink);
    HGDIOBJ old = SelectObject(s.dc, pen);
    MoveToEx(s.dc, 16, 16, nullptr);
    LineTo(s.dc, 16 + c.dx, 16 + c.dy);
    SelectObject(s.dc, old);
    DeleteObject(pen);
    std::string expected, seen;
    for (int y = 8; y < 24; ++y)
      for (int x = 8; x < 24; ++x) {
        bool wanted = false;
        for (const auto& p : c.lit) wanted = wanted || (p.first == x - 16 && p.second == y - 16);
        std::string here = " " + std::to_string(x - 16) + "," + std::to_string(y - 16);
        if (wanted) expected += here;
        if (s.at(x, y) == ink) seen += here;
      }
    EXPECT_EQ(seen, expected);
  }
}
