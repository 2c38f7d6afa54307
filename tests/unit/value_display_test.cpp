// What value displays and value entries draw, and when they count as
// needing a redraw; drawn onto memory contexts and compared with the
// canvas's own text drawing.
#include "tests/support/memory_surface.h"
#include "widgets/canvas.h"
#include "widgets/value_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Leaves four pixels free at the left and top of the 64 by 24 surfaces, and room at the right and
// bottom for a shadow moved by one.
const Rect box(4, 4, 60, 20);
// Also the colour a MemorySurface starts with when none is given; the tests recognise untouched
// pixels by it.
const COLORREF blue = RGB(0, 0, 255);
const COLORREF green = RGB(0, 255, 0);

// What the display's default box and text look like: a black box with a
// black outline and white centred text in font 3.
void drawReference(MemorySurface& surface, const char* text) {
  Canvas canvas(nullptr, surface.dc, nullptr);
  canvas.setFillColor(ColorBlack);
  canvas.fillRect(box);
  canvas.setFrameColor(ColorBlack);
  canvas.drawRect(box);
  canvas.setFont(3, 0, 0);
  canvas.setFontColor(ColorWhite);
  canvas.drawString(text, box, false, AlignCenter);
}

void drawOn(ControlBase* control, MemorySurface& surface) {
  // The canvas lives only for this call, so it is gone before a test reads the pixels.
  Canvas canvas(nullptr, surface.dc, nullptr);
  control->draw(&canvas);
}

// Pixels of the surface for which the test holds.
int countWhere(const MemorySurface& s, const std::function<bool(COLORREF)>& test) {
  int n = 0;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) n += test(s.at(x, y));
  return n;
}
// White and greys have equal red and green and fail the second condition; the blue ground has no
// red at all. Softened edges of red text can still pass.
bool reddish(COLORREF c) { return GetRValue(c) > 64 && GetRValue(c) > GetGValue(c) + 32; }
// Black is the box and blue the ground, so whatever else appears comes from the text.
bool lit(COLORREF c) { return c != RGB(0, 0, 0) && c != RGB(0, 0, 255); }

// Walks the first surface's size, so the second must be at least as large. The callers pass equal
// sizes.
bool samePixels(const MemorySurface& a, const MemorySurface& b) {
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

// Exactly 0.5 still reads "low".
void valueAsWord(float value, char* text) { std::strcpy(text, value > 0.5f ? "high" : "low"); }
// Leaves the value unused: the right text can appear only if the data pointer arrived.
void valueWithData(float, char* text, void* data) { std::strcpy(text, static_cast<const char*>(data)); }
void shout(const char* text, char* shown) {
  std::strcpy(shown, text);
  std::strcat(shown, "!");
}

}  // namespace

TEST(ValueDisplay, ShowsItsValueAsTextOrThroughItsConversion) {
  struct Case {
    const char* name;
    std::function<void(ValueDisplay*)> setUp;
    const char* expected;
  };
  // Static, so the lambda below can name it without a capture, and not const, because it is passed
  // as a void pointer.
  static char data[] = "data";
  const Case cases[] = {
      {"two decimals", [](ValueDisplay* d) { d->setValue(0.5f); }, "0.50"},
      {"two decimals, negative", [](ValueDisplay* d) { d->setValue(-1.25f); }, "-1.25"},
      {"a conversion", [](ValueDisplay* d) { d->setValue(0.7f); d->setValueToText(valueAsWord); }, "high"},
      {"one with data comes first",
       [](ValueDisplay* d) {
         d->setValueToText(valueAsWord);
         d->setValueToTextWithData(valueWithData, data);
       },
       "data"},
  };
  for (const Case& c : cases) {
    // A new display for each case, so no conversion set by one case reaches the next.
    ValueDisplay* display = new ValueDisplay(box, nullptr, 0);
    c.setUp(display);
    MemorySurface shown(64, 24), expected(64, 24);
    drawOn(display, shown);
    drawReference(expected, c.expected);
    EXPECT_TRUE(samePixels(shown, expected)) << c.name;
    // Two empty boxes would also be equal; this makes sure that some text was drawn.
    EXPECT_GT(countWhere(shown, lit), 0) << c.name;
    // Drawing is what clears the mark that the setters left.
    EXPECT_FALSE(display->isDirty()) << c.name;
    display->release();
  }
}

TEST(ValueDisplay, NoDrawLeavesThePixelsAndIsAlwaysClean) {
  ValueDisplay* display = new ValueDisplay(box, nullptr, StyleNoDraw);
  EXPECT_FALSE(display->isDirty());  // clean from the start
  display->setValue(0.25f);
  // The style does not keep a new value from marking the display; the draw below clears the mark
  // without touching a pixel.
  EXPECT_TRUE(display->isDirty());
  MemorySurface surface(64, 24);
  drawOn(display, surface);
  EXPECT_EQ(surface.count(blue), 64 * 24);
  EXPECT_FALSE(display->isDirty());
  display->release();
}

TEST(ValueDisplay, AShadowIsDrawnUnderTheTextOnePixelRightAndDown) {
  for (bool shadow : {false, true}) {
    // No shadow colour is set, so the red expected below is the display's default.
    ValueDisplay* display = new ValueDisplay(box, nullptr, shadow ? StyleShadowText : 0);
    display->setValue(8.88f);
    MemorySurface surface(64, 24);
    drawOn(display, surface);
    // The main text is white and greys over the black box; only a shadow
    // brings red in.
    if (shadow) EXPECT_GT(countWhere(surface, reddish), 0);
    else EXPECT_EQ(countWhere(surface, reddish), 0);
    EXPECT_GT(countWhere(surface, lit), 0);
    // The pixel counts show that there is a shadow; comparing with a picture built by hand also
    // settles its place and the order of drawing.
    if (shadow) {
      MemorySurface expected(64, 24);
      {
        Canvas canvas(nullptr, expected.dc, nullptr);
        canvas.setFillColor(ColorBlack);
        canvas.fillRect(box);
        canvas.setFrameColor(ColorBlack);
        canvas.drawRect(box);
        canvas.setFont(3, 0, 0);
        // The shadow comes first, so that the white text covers it where the two overlap.
        canvas.setFontColor(ColorRed);
        // Moving the whole box by one moves the centred text by exactly one pixel each way.
        canvas.drawString("8.88", Rect(box.left + 1, box.top + 1, box.right + 1, box.bottom + 1), false,
                          AlignCenter);
        canvas.setFontColor(ColorWhite);
        canvas.drawString("8.88", box, false, AlignCenter);
      }
      EXPECT_TRUE(samePixels(surface, expected));
    }
    display->release();
  }
}

// With both bevel styles set, the back colour at the top left wins, as the last case shows.
TEST(ValueDisplay, BevelsColourTheEdgesInPairs) {
  struct Case {
    int32_t style;
    COLORREF topLeft, bottomRight;
  };
  // Back colour blue, frame colour green.
  const Case cases[] = {
      {0, green, green},  // a plain outline in the frame colour
      {StyleBevelBackTopLeft, blue, green},
      {StyleBevelFrameTopLeft, green, blue},
      {StyleBevelBackTopLeft | StyleBevelFrameTopLeft, blue, green},
  };
  for (const Case& c : cases) {
    // Without text, no glyph can cover the point sampled in the middle.
    ValueDisplay* display = new ValueDisplay(box, nullptr, c.style | StyleNoText);
    display->setBackColor(Color{0, 0, 255, 0});
    display->setFrameColor(Color{0, 255, 0, 0});
    // A ground that is neither blue nor green, so an edge left undrawn matches no expected colour.
    MemorySurface surface(64, 24, RGB(9, 9, 9));
    drawOn(display, surface);
    // The samples lie away from the corners, where two edges of different colours meet. Those at
    // box.right and box.bottom show that the outline includes these coordinates.
    EXPECT_EQ(surface.at(box.left, 12), c.topLeft) << c.style;
    EXPECT_EQ(surface.at(30, box.top), c.topLeft) << c.style;
    EXPECT_EQ(surface.at(box.right, 12), c.bottomRight) << c.style;
    EXPECT_EQ(surface.at(30, box.bottom), c.bottomRight) << c.style;
    EXPECT_EQ(surface.at(30, 12), blue) << c.style;  // the inside in the back colour
    display->release();
  }
}

// The "same" cases also pin the defaults: font 3, white text, black back and frame, centred. A
// colour's fourth byte does not count as a change, and neither the background offset nor the text
// transparency marks the display.
TEST(ValueDisplay, SettersMarkItDirtyOnlyOnAChange) {
  struct Case {
    const char* name;
    std::function<void(ValueDisplay*)> set;
    bool dirty;
  };
  const Case cases[] = {
      {"same font", [](ValueDisplay* d) { d->setFont(3); }, false},
      {"other font", [](ValueDisplay* d) { d->setFont(6); }, true},
      {"same font colour, other fourth byte", [](ValueDisplay* d) { d->setFontColor(Color{255, 255, 255, 9}); }, false},
      {"other font colour", [](ValueDisplay* d) { d->setFontColor(ColorRed); }, true},
      {"same back colour", [](ValueDisplay* d) { d->setBackColor(ColorBlack); }, false},
      {"other back colour", [](ValueDisplay* d) { d->setBackColor(ColorGrey); }, true},
      {"same frame colour", [](ValueDisplay* d) { d->setFrameColor(ColorBlack); }, false},
      {"other shadow colour", [](ValueDisplay* d) { d->setShadowColor(ColorBlue); }, true},
      {"same alignment", [](ValueDisplay* d) { d->setTextAlign(AlignCenter); }, false},
      {"other alignment", [](ValueDisplay* d) { d->setTextAlign(AlignRight); }, true},
      {"same style", [](ValueDisplay* d) { d->setStyle(0); }, false},
      {"other style", [](ValueDisplay* d) { d->setStyle(StyleShadowText); }, true},
      {"other font style", [](ValueDisplay* d) { d->setFontStyle(FontBold); }, true},
      {"background offset", [](ValueDisplay* d) { d->setBackgroundOffset(Point(3, 3)); }, false},
      {"text transparency", [](ValueDisplay* d) { d->setTextTransparent(false); }, false},
  };
  for (const Case& c : cases) {
    ValueDisplay* display = new ValueDisplay(box, nullptr, 0);
    // Cleared first, so a mark found below can come only from the setter.
    display->setDirty(false);
    c.set(display);
    EXPECT_EQ(display->isDirty(), c.dirty) << c.name;
    display->release();
  }
}

TEST(ValueEntry, ShowsItsTextAndOnlyANewTextMakesItDirty) {
  ValueEntry* entry = new ValueEntry(box, nullptr, 101, "100%", nullptr, 0);
  // A value of 0.25 would read "0.25" in a plain value display; the entry must keep showing its
  // own text.
  entry->setValue(0.25f);  // the value is not what it shows
  MemorySurface shown(64, 24), expected(64, 24);
  drawOn(entry, shown);
  drawReference(expected, "100%");
  EXPECT_TRUE(samePixels(shown, expected));
  EXPECT_FALSE(entry->isDirty());

  entry->setText("100%");
  EXPECT_FALSE(entry->isDirty());
  // A null text is ignored: the entry stays clean and keeps what it has.
  entry->setText(nullptr);
  EXPECT_FALSE(entry->isDirty());
  entry->setText("63%");
  EXPECT_TRUE(entry->isDirty());
  char text[256];
  entry->getText(text);
  EXPECT_STREQ(text, "63%");
  // Nothing to compare afterwards: the call just has to accept a null buffer.
  entry->getText(nullptr);

  entry->setTextFormatter(shout);
  // Drawn over the earlier picture on purpose: the box is filled again, so nothing of "100%" may
  // remain beside "63%!".
  drawOn(entry, shown);
  drawReference(expected, "63%!");
  EXPECT_TRUE(samePixels(shown, expected));
  entry->release();
}

TEST(ValueEntry, KeepsAtMost255Characters) {
  std::string longText(300, 'x');
  ValueEntry* entry = new ValueEntry(box, nullptr, 101, longText.c_str(), nullptr, 0);
  // Room for exactly the 255 kept characters and the terminator.
  char text[256];
  entry->getText(text);
  EXPECT_EQ(std::string(text), std::string(255, 'x'));
  entry->setDirty(false);
  // The same text cut to the same length is no change.
  entry->setText(std::string(400, 'x').c_str());
  EXPECT_FALSE(entry->isDirty());
  // One character shorter than the stored text, so this time it is a change.
  entry->setText(std::string(254, 'x').c_str());
  EXPECT_TRUE(entry->isDirty());
  entry->release();
}
