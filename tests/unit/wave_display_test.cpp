// The wave display's geometry and its drag, observed through pixels of a
// memory context and the values the listener reads.
#include "editor/editor_layout.h"
#include "editor/wave_display.h"
#include "tests/support/control_harness.h"
#include "widgets/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
const COLORREF white = RGB(255, 255, 255);
const COLORREF darkRed = RGB(180, 0, 0);

// The editor's display: 187 columns, 80 rows, centre line at 40.
const Rect& displayBounds = editorLayout::waveDisplay.rect;

class WaveDisplayGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    Rect bounds = displayBounds;
    display = harness.add(new WaveDisplay(bounds, &harness.listener, editorLayout::waveDisplay.tag, nullptr, 5));
    HDC windowDc = GetDC(harness.window());
    memory = CreateCompatibleDC(windowDc);
    bitmap = CreateCompatibleBitmap(windowDc, editorLayout::editorWidth, editorLayout::editorHeight);
    ReleaseDC(harness.window(), windowDc);
    old = SelectObject(memory, bitmap);
  }
  void TearDown() override {
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
  }
  // Draws the display into the memory context and answers the pixel at a
  // point of the display.
  void render() {
    Canvas canvas(harness.frame, memory, nullptr);
    display->draw(&canvas);
  }
  COLORREF at(int x, int y) { return GetPixel(memory, displayBounds.left + x, displayBounds.top + y); }
  std::vector<int> whiteRowsIn(int x) {
    std::vector<int> rows;
    for (int y = 0; y < 80; ++y)
      if (at(x, y) == white) rows.push_back(y);
    return rows;
  }

  ControlHarness harness;
  WaveDisplay* display = nullptr;
  HDC memory = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
};
}  // namespace

TEST_F(WaveDisplayGeometry, FullScaleCurvesAndTheCentreLine) {
  EXPECT_EQ(display->getPointCount(), 187);
  EXPECT_EQ(display->getCentreY(), 40);
  std::vector<float> top(186, 1.0f), bottom(186, -1.0f);
  display->setCurve(0, top.data(), 186);
  render();
  for (int x = 1; x <= 184; ++x) EXPECT_EQ(whiteRowsIn(x), std::vector<int>{2}) << x;
  // The ends are pinned to the centre line; the last point is not drawn.
  EXPECT_EQ(at(0, 30), white);
  EXPECT_EQ(at(186, 30), white);
  EXPECT_EQ(at(120, 40), darkRed);
  EXPECT_EQ(at(0, 40), white);  // the curve's vertical start lies over the line

  display->setCurve(0, bottom.data(), 186);
  render();
  for (int x = 1; x <= 184; ++x) EXPECT_EQ(whiteRowsIn(x), std::vector<int>{79}) << x;
  EXPECT_EQ(at(185, 60), white);  // from point 185 back to (186, 40)
}

TEST_F(WaveDisplayGeometry, ScaleZeroLaysTheCurveOnTheCentreLine) {
  std::vector<float> top(186, 1.0f);
  display->setCurve(0, top.data(), 186);
  display->setCurveScale(0.0f);
  render();
  for (int x = 0; x <= 185; ++x) EXPECT_EQ(at(x, 40), white) << x;
  for (int x = 0; x <= 185; ++x) EXPECT_EQ(whiteRowsIn(x), std::vector<int>{40}) << x;
}

TEST_F(WaveDisplayGeometry, ScalesWithoutANumberStayInsideTheControl) {
  std::vector<float> top(186, 1.0f);
  display->setCurve(0, top.data(), 186);
  for (float scale : {NAN, INFINITY, -INFINITY, 1e30f}) {
    display->setCurveScale(scale);
    render();  // defined: far-off points are clipped, nothing is drawn outside
    EXPECT_EQ(GetPixel(memory, displayBounds.left - 1, displayBounds.top + 40), RGB(0, 0, 0)) << scale;
    EXPECT_EQ(GetPixel(memory, displayBounds.right, displayBounds.top + 40), RGB(0, 0, 0)) << scale;
  }
}

TEST_F(WaveDisplayGeometry, SettingTheSameScaleMarksItDirtyOnce) {
  harness.settle();
  EXPECT_FALSE(display->isDirty());
  display->setCurveScale(0.5f);
  EXPECT_TRUE(display->isDirty());
  display->setDirty(false);
  display->setCurveScale(0.5f);
  EXPECT_FALSE(display->isDirty());
}

TEST_F(WaveDisplayGeometry, LongCurvesAreCut) {
  std::vector<float> values(300, -0.5f);
  display->setCurve(0, values.data(), 300);
  render();
  // 40 + trunc(19.5 + 0.5): the first 187 values were taken, nothing more.
  for (int x = 1; x <= 184; ++x) EXPECT_EQ(whiteRowsIn(x), std::vector<int>{60}) << x;
}
