// The headless GDI where it is the platform's own: windows' pixels, bad
// handles and far-away coordinates, and a picture of every primitive the
// canvas draws (written to canvas_primitives.png in the working directory).
#include "platform/headless/testing.h"
#include "tests/support/memory_surface.h"
#include "widgets/canvas.h"
#include "widgets/editor_frame.h"
#include "widgets/font_table.h"
#include "widgets/offscreen_canvas.h"
#include "widgets/resource_bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(HeadlessDrawing, AWindowContextDrawsIntoTheWindowsPixels) {
  HWND window = headless::createTopLevelWindow(30, 20);
  HDC dc = GetDC(window);
  {
    Canvas canvas(nullptr, dc, window);
    canvas.setFillColor(ColorRed);
    canvas.fillRect(Rect(-1, -1, 30, 20));
  }
  EXPECT_EQ(ReleaseDC(window, dc), 1);
  headless::Image image = headless::imageOfWindow(window);
  ASSERT_EQ(image.width, 30);
  ASSERT_EQ(image.height, 20);
  EXPECT_EQ(image.at(0, 0), 0xFF0000u);
  EXPECT_EQ(image.at(29, 19), 0xFF0000u);

  // A context whose window has gone draws nothing and fails no further.
  dc = GetDC(window);
  DestroyWindow(window);
  EXPECT_EQ(SetPixel(dc, 1, 1, 0), CLR_INVALID);
  EXPECT_EQ(GetDC(window), nullptr);
  ReleaseDC(window, dc);
}

TEST(HeadlessDrawing, BadHandlesAndFarCoordinatesAreHarmless) {
  MemorySurface s(16, 16);
  const int before = headless::liveGdiObjectCount();
  HDC stale = CreateCompatibleDC(s.dc);
  DeleteDC(stale);
  EXPECT_EQ(SelectObject(stale, GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_FALSE(BitBlt(s.dc, 0, 0, 4, 4, stale, 0, 0, SRCCOPY));
  EXPECT_EQ(DeleteObject(reinterpret_cast<HGDIOBJ>(&s)), FALSE);
  // A bitmap in a context cannot be deleted; a pen can, once let go of.
  EXPECT_EQ(DeleteObject(s.bitmap), FALSE);
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 255, 0));
  HGDIOBJ previous = SelectObject(s.dc, pen);
  EXPECT_TRUE(DeleteObject(pen));
  MoveToEx(s.dc, INT_MIN, INT_MIN, nullptr);
  EXPECT_TRUE(LineTo(s.dc, INT_MAX, INT_MAX));
  EXPECT_EQ(s.at(8, 8), RGB(255, 255, 0));
  SelectObject(s.dc, previous);
  EXPECT_EQ(headless::liveGdiObjectCount(), before);

  EXPECT_TRUE(BitBlt(s.dc, INT_MAX - 2, INT_MIN, INT_MAX, INT_MAX, s.dc, INT_MIN, 3, SRCCOPY));
  EXPECT_TRUE(BitBlt(s.dc, -3, -3, 8, 8, s.dc, 10, 10, SRCCOPY));
  RECT far{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  EXPECT_GT(DrawTextA(s.dc, "far", -1, &far, DT_SINGLELINE | DT_VCENTER | DT_CENTER), 0);
  EXPECT_EQ(CreateCompatibleBitmap(s.dc, -1, 5), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(s.dc, 1 << 20, 1 << 20), nullptr);
}

TEST(HeadlessDrawing, PictureOfEveryPrimitive) {
  headless::Image picture;
  picture.width = 34;
  picture.height = 26;
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 34; ++x) {
      bool hole = (x - 17) * (x - 17) + (y - 13) * (y - 13) < 36;
      picture.pixels.push_back(hole ? 0xFFFFFFu : (y < 13 ? 0x3070C0u : 0xC07030u));
    }
  headless::registerBitmapResource(9002, picture);

  MemorySurface s(320, 213, RGB(40, 40, 48));
  {
    Canvas c(nullptr, s.dc, nullptr);
    // Lines: solid and dotted, in all directions.
    c.setFrameColor(ColorWhite);
    for (int i = 0; i < 6; ++i) {
      c.moveTo(Point(10, 10 + 4 * i));
      c.lineTo(Point(60 + 10 * i, 10 + 4 * i + 3 * i));
    }
    c.setLineStyle(LineDotted);
    c.setFrameColor(ColorYellow);
    c.moveTo(Point(10, 45));
    c.lineTo(Point(120, 45));
    c.moveTo(Point(125, 10));
    c.lineTo(Point(125, 60));
    c.setLineStyle(LineSolid);
    // Outlines and fills, and both on one rectangle.
    c.setFrameColor(ColorRed);
    c.drawRect(Rect(135, 10, 165, 30));
    c.setFillColor(ColorGreen);
    c.fillRect(Rect(170, 10, 200, 30));
    c.setFrameColor(ColorCyan);
    c.setFillColor(ColorBlue);
    c.drawRect(Rect(205, 10, 235, 30));
    c.fillRect(Rect(205, 10, 235, 30));
    for (int i = 0; i < 20; ++i) c.drawPoint(Point(240 + 3 * i, 10 + i), ColorMagenta);
    // Text: every font of the table, then alignments and opaque text.
    c.setFontColor(ColorWhite);
    for (int id = 0; id < fontTableSize; ++id) {
      c.setFont(id, 0, 0);
      std::string label = std::to_string(id) + " " + fontTable[id].faceName + " Sync 1/16";
      c.drawString(label.c_str(), Rect(10, 62 + 16 * id, 160, 62 + 16 * id + 16), false, AlignLeft);
    }
    c.setFont(3, 0, 0);
    c.setFillColor(ColorBlack);
    c.setFrameColor(ColorGrey);
    const char* aligns[] = {"left", "centre", "right"};
    for (int a = 0; a < 3; ++a) {
      Rect box(170, 40 + 20 * a, 310, 56 + 20 * a);
      c.drawRect(box);
      c.drawString(aligns[a], box, a == 1, a);
    }
    c.setFont(2, 0, FontBold | FontItalic | FontUnderline);
    c.setFontColor(ColorYellow);
    c.drawString("Italic & lined", Rect(170, 100, 310, 116), false, AlignCenter);
    // Bitmaps: plain, a strip, and transparent over a striped ground.
    ResourceBitmap* b = new ResourceBitmap(9002);
    b->draw(&c, Rect(170, 125, 204, 151), Point(0, 0));
    b->draw(&c, Rect(210, 125, 244, 138), Point(0, 13));
    c.setFrameColor(ColorGreen);
    for (int y = 160; y < 190; y += 2) {
      c.moveTo(Point(170, y));
      c.lineTo(Point(250, y));
    }
    b->drawTransparent(&c, Rect(175, 162, 209, 188), Point(0, 0));
    b->drawTransparent(&c, Rect(212, 162, 246, 175), Point(0, 13));
    b->release();
    // An off-screen canvas copied in one piece.
    Rect bounds(0, 0, 320, 213);
    EditorFrame* frame = new EditorFrame(bounds, nullptr, nullptr);
    {
      OffscreenCanvas off(frame, 40, 30, ColorGrey);
      off.setFrameColor(ColorWhite);
      off.moveTo(Point(0, 0));
      off.lineTo(Point(40, 30));
      off.copyTo(&c, Rect(260, 160, 300, 190), Point(0, 0));
    }
    frame->release();
  }
  headless::unregisterBitmapResources();
  headless::Image image = headless::imageOfContext(s.dc);
  ASSERT_TRUE(headless::savePng(image, "canvas_primitives.png"));
  EXPECT_EQ(s.at(136, 10), RGB(255, 0, 0));
  // The white hole of the transparent picture shows the stripes beneath.
  EXPECT_EQ(s.at(192, 174), RGB(0, 255, 0));
  EXPECT_EQ(s.at(192, 175), RGB(40, 40, 48));
  EXPECT_EQ(s.at(262, 170), RGB(127, 127, 127));
  EXPECT_EQ(s.at(268, 166), RGB(255, 255, 255));
}
