// The canvas drawing onto a memory context, observed pixel by pixel.
#include "tests/support/memory_surface.h"
#include "widgets/canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// The default fill of MemorySurface, so a blue pixel is one the canvas left untouched.
const COLORREF blue = RGB(0, 0, 255);
const COLORREF white = RGB(255, 255, 255);
const COLORREF black = RGB(0, 0, 0);
const COLORREF red = RGB(255, 0, 0);

// Reads back the font now selected in the context; the structure is cleared first so that a failed
// query gives zeros rather than leftovers.
LOGFONTA selectedFont(HDC dc) {
  LOGFONTA f;
  std::memset(&f, 0, sizeof f);
  GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof f, &f);
  return f;
}
}  // namespace

// Outline and fill go to separate surfaces and every pixel of both is checked. The outline
// includes the right and bottom coordinates, and the fill covers only what lies strictly within:
// for 2,2,9,6 the outline spans x 2 to 9 and y 2 to 6, the fill x 3 to 8 and y 3 to 5.
TEST(Canvas, OutlineAndFillEdges) {
  struct Case {
    Rect r;
    Point offset;
  };
  const Case cases[] = {
      {{2, 2, 9, 6}, {0, 0}},
      {{3, 3, 4, 7}, {0, 0}},  // one pixel wide: no fill, an outline of two columns
      {{1, 1, 6, 5}, {4, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r.left << "," << c.r.top << "," << c.r.right << ","
                                    << c.r.bottom);
    MemorySurface outlined(16, 12), filled(16, 12);
    {
      Canvas canvas(nullptr, outlined.dc, nullptr);
      canvas.offset = c.offset;
      canvas.setFrameColor(ColorRed);
      canvas.drawRect(c.r);
    }
    {
      Canvas canvas(nullptr, filled.dc, nullptr);
      canvas.offset = c.offset;
      canvas.setFillColor(ColorWhite);
      canvas.fillRect(c.r);
    }
    // The expected box is moved by the canvas offset: 1,1,6,5 with offset 4,3 becomes 5,4,10,8.
    int l = c.r.left + c.offset.x, t = c.r.top + c.offset.y;
    int r = c.r.right + c.offset.x, b = c.r.bottom + c.offset.y;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) {
        bool inBox = l <= x && x <= r && t <= y && y <= b;
        bool onEdge = inBox && (x == l || x == r || y == t || y == b);
        // With left 3 and right 4 no x lies strictly between them, so this stays false for the
        // whole narrow box.
        bool inside = inBox && !onEdge;
        EXPECT_EQ(outlined.at(x, y), onEdge ? red : blue) << x << "," << y;
        EXPECT_EQ(filled.at(x, y), inside ? white : blue) << x << "," << y;
      }
  }
}

TEST(Canvas, LinesLeaveOutTheirEndPointAndDottedOnesHaveGaps) {
  MemorySurface surface(40, 4);
  {
    Canvas canvas(nullptr, surface.dc, nullptr);
    canvas.setFrameColor(ColorWhite);
    canvas.moveTo(Point(0, 1));
    canvas.lineTo(Point(30, 1));
    canvas.setLineStyle(LineDotted);
    canvas.moveTo(Point(0, 2));
    canvas.lineTo(Point(30, 2));
    canvas.drawPoint(Point(35, 0), ColorGreen);
  }
  // Columns 0 to 29 are 30 pixels; the end point at column 30 must stay blue.
  EXPECT_EQ(surface.count(white, 0, 1, 30, 2), 30);
  EXPECT_EQ(surface.at(30, 1), blue);
  // Dots and gaps alternate; gaps show what was there (the canvas draws in
  // transparent mode).
  EXPECT_EQ(surface.at(0, 2), white);
  int dots = surface.count(white, 0, 2, 30, 3);
  // The bounds are loose because the exact dot pattern is not fixed here; a solid line or an
  // almost empty one still fails.
  EXPECT_GT(dots, 6);
  // Each pixel of the row is either white or blue, so a gap painted in some third colour would
  // break the sum.
  EXPECT_EQ(dots + surface.count(blue, 0, 2, 30, 3), 30);
  EXPECT_LT(dots, 24);
  EXPECT_EQ(surface.at(30, 2), blue);
  EXPECT_EQ(surface.at(35, 0), RGB(0, 255, 0));
  // Accounts for the whole surface, so a stray pixel anywhere fails: with 15 dots, 160 - 30 - 15 -
  // 1 leaves 114 blue.
  EXPECT_EQ(surface.count(blue), 40 * 4 - 30 - dots - 1);
}

// Each case selects a font and reads back what the context really holds. Size 0 keeps the table's
// own height, while another size replaces it, as font 2 with size 20 shows. Heights are negative
// because Windows then takes them as character height rather than cell height.
TEST(Canvas, FontTable) {
  struct Case {
    int32_t id, size, style;
    LONG height, weight;
    BYTE italic, underline, pitchAndFamily;
    const char* face;
  };
  const Case cases[] = {
      {9, 0, 0, -12, FW_BOLD, 0, 0, 0x22, "Arial"},  // outside the table: font 0
      {-1, 0, 0, -12, FW_BOLD, 0, 0, 0x22, "Arial"},
      {0, 0, 0, -12, FW_BOLD, 0, 0, 0x22, "Arial"},  // font 0 is always bold
      {3, 0, FontBold, -12, FW_BOLD, 0, 0, 0x22, "Arial"},
      {3, 0, 0, -12, FW_NORMAL, 0, 0, 0x22, "Arial"},
      {1, 0, FontItalic | FontUnderline, -18, FW_NORMAL, 1, 1, 0x22, "Arial"},
      {6, 0, 0, -9, FW_NORMAL, 0, 0, 0x22, "Arial"},
      {2, 20, 0, -20, FW_NORMAL, 0, 0, 0x22, "Arial"},
      {7, 0, 0, -13, FW_NORMAL, 0, 0, 0x50, "Symbol"},
  };
  MemorySurface surface(4, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "font " << c.id << " size " << c.size << " style " << c.style);
    Canvas canvas(nullptr, surface.dc, nullptr);
    canvas.setFont(c.id, c.size, c.style);
    // Has to be read while the canvas lives, since its end puts the former font back.
    LOGFONTA f = selectedFont(surface.dc);
    EXPECT_EQ(f.lfHeight, c.height);
    EXPECT_EQ(f.lfWeight, c.weight);
    EXPECT_EQ(f.lfItalic, c.italic);
    EXPECT_EQ(f.lfUnderline, c.underline);
    EXPECT_EQ(f.lfStrikeOut, 0);
    EXPECT_EQ(f.lfPitchAndFamily, c.pitchAndFamily);
    EXPECT_EQ(f.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(f.lfOutPrecision, OUT_STRING_PRECIS);
    EXPECT_EQ(f.lfClipPrecision, CLIP_STROKE_PRECIS);
    EXPECT_STREQ(f.lfFaceName, c.face);
  }
}

// The handles are noted before the canvas exists and compared after it is gone. A context left
// holding a canvas's pen, brush or font would keep that object selected beyond its owner's life.
TEST(Canvas, GivesTheContextBackItsObjects) {
  MemorySurface surface(4, 4);
  HGDIOBJ pen = GetCurrentObject(surface.dc, OBJ_PEN);
  HGDIOBJ brush = GetCurrentObject(surface.dc, OBJ_BRUSH);
  HGDIOBJ font = GetCurrentObject(surface.dc, OBJ_FONT);
  {
    Canvas canvas(nullptr, surface.dc, nullptr);
    canvas.setFont(2, 0, 0);
    canvas.setFillColor(ColorRed);
    canvas.setFrameColor(ColorGreen);
    canvas.setLineStyle(LineDotted);
    // Shows that the canvas did select objects of its own; without this the comparisons after the
    // block could pass with nothing restored.
    EXPECT_NE(GetCurrentObject(surface.dc, OBJ_PEN), pen);
    EXPECT_NE(GetCurrentObject(surface.dc, OBJ_FONT), font);
  }
  EXPECT_EQ(GetCurrentObject(surface.dc, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(surface.dc, OBJ_BRUSH), brush);
  EXPECT_EQ(GetCurrentObject(surface.dc, OBJ_FONT), font);
}

// Rasterisers differ, so text is judged by where ink lands, not by pixels.
namespace {
struct Ink {
  // The limits start beyond any real column, so the first inked pixel sets both. When nothing was
  // drawn they keep these values, so look at pixels before using them.
  int left = 1 << 30, right = -1, pixels = 0;
};
Ink inkOf(const MemorySurface& s, COLORREF background) {
  Ink ink;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (s.at(x, y) != background) {
        ++ink.pixels;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
  return ink;
}
}  // namespace

// White pixels prove that glyphs were drawn in either mode, and black ones tell whether the cell
// behind them was painted.
TEST(Canvas, OpaqueAndTransparentText) {
  const Rect box(0, 0, 60, 20);
  for (bool opaque : {false, true}) {
    SCOPED_TRACE(opaque ? "opaque" : "transparent");
    MemorySurface surface(60, 20);
    Canvas canvas(nullptr, surface.dc, nullptr);
    canvas.setFont(3, 0, 0);
    canvas.setFontColor(ColorWhite);
    canvas.setFillColor(ColorBlack);
    canvas.drawString("Hg &1", box, opaque, AlignCenter);
    // Checked after opaque text too: drawString must not leave the context in opaque mode.
    EXPECT_EQ(GetBkMode(surface.dc), TRANSPARENT);
    EXPECT_GT(surface.count(white), 5);
    // Black can only come from the text cell painted in the fill colour.
    if (opaque) EXPECT_GT(surface.count(black), 40);
    else EXPECT_EQ(surface.count(black), 0);
  }
}

// Draws the same word on a fresh surface for each alignment, so the extents of the ink can be
// compared with each other and with the box's edges.
TEST(Canvas, TextAlignment) {
  const Rect box(0, 0, 80, 20);
  Ink ink[4];
  const int32_t aligns[4] = {AlignLeft, 5, AlignCenter, AlignRight};
  for (int i = 0; i < 4; ++i) {
    MemorySurface surface(80, 20);
    Canvas canvas(nullptr, surface.dc, nullptr);
    canvas.setFont(2, 0, 0);
    canvas.drawString("Sync", box, false, aligns[i]);
    ink[i] = inkOf(surface, blue);
    // Stops the test if no ink was found, because the extents compared below would mean nothing.
    ASSERT_GT(ink[i].pixels, 0) << aligns[i];
  }
  // Any other value than centre and right is left, one pixel in.
  EXPECT_EQ(ink[1].left, ink[0].left);
  EXPECT_EQ(ink[1].pixels, ink[0].pixels);
  // A small range rather than one column, as the blank margin before the first letter depends on
  // the rasteriser.
  EXPECT_GE(ink[0].left, 1);
  EXPECT_LE(ink[0].left, 3);
  EXPECT_LE(ink[3].right, 79);
  EXPECT_GE(ink[3].right, 76);
  // Empty columns on each side, with 79 the last column: ink from 28 to 52 leaves 28 and 27, which
  // counts as centred.
  int leftGap = ink[2].left, rightGap = 79 - ink[2].right;
  EXPECT_LE(std::abs(leftGap - rightGap), 3);
}
