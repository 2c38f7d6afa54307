// Bitmaps that are not resources, and the colour conversions of bit-block
// transfers that transparent drawing is built on.
#include "tests/support/memory_surface.h"
#include "widgets/canvas.h"
#include "widgets/resource_bitmap.h"

#include <gtest/gtest.h>

namespace {
const COLORREF blue = RGB(0, 0, 255);
const COLORREF white = RGB(255, 255, 255);
const COLORREF black = RGB(0, 0, 0);
}  // namespace

TEST(ResourceBitmap, AMissingResourceIsEmptyAndDrawsNothing) {
  ResourceBitmap* b = new ResourceBitmap(4321);
  EXPECT_EQ(b->width, 0);
  EXPECT_EQ(b->height, 0);
  EXPECT_EQ(b->handle, nullptr);
  MemorySurface surface(8, 8);
  {
    Canvas canvas(nullptr, surface.dc, nullptr);
    b->draw(&canvas, Rect(0, 0, 8, 8), Point(0, 0));
    b->drawTransparent(&canvas, Rect(0, 0, 8, 8), Point(0, 0));
  }
  EXPECT_EQ(surface.count(blue), 64);
  b->retain();
  b->release();
  EXPECT_EQ(b->referenceCount, 1);
  b->release();
}

TEST(ResourceBitmap, ReleaseAtZeroChangesNothing) {
  ResourceBitmap* b = new ResourceBitmap(4321);
  b->referenceCount = 0;
  b->release();
  EXPECT_EQ(b->referenceCount, 0);
  b->referenceCount = 1;
  b->release();
}

TEST(CreateMask, WhiteWhereTheKeyColourIsAndBlackElsewhere) {
  const COLORREF pixels[] = {white, RGB(254, 255, 255), black, RGB(255, 0, 0), white, RGB(255, 255, 254)};
  MemorySurface picture(6, 1);
  for (int x = 0; x < 6; ++x) SetPixel(picture.dc, x, 0, pixels[x]);
  // The mask is made from a bitmap that no context holds.
  SelectObject(picture.dc, picture.previous);
  HBITMAP mask = createMask(picture.dc, picture.bitmap, white);
  SelectObject(picture.dc, picture.bitmap);
  ASSERT_NE(mask, nullptr);
  BITMAP description{};
  ASSERT_EQ(GetObjectA(mask, sizeof description, &description), static_cast<int>(sizeof description));
  EXPECT_EQ(description.bmWidth, 6);
  EXPECT_EQ(description.bmHeight, 1);
  EXPECT_EQ(description.bmBitsPixel, 1);

  // Monochrome to colour: white takes the destination's background colour,
  // black its text colour.
  MemorySurface out(6, 1);
  HDC maskDc = CreateCompatibleDC(out.dc);
  HGDIOBJ previous = SelectObject(maskDc, mask);
  SetTextColor(out.dc, RGB(200, 0, 0));
  SetBkColor(out.dc, RGB(0, 200, 0));
  BitBlt(out.dc, 0, 0, 6, 1, maskDc, 0, 0, SRCCOPY);
  const COLORREF expected[] = {RGB(0, 200, 0), RGB(200, 0, 0), RGB(200, 0, 0),
                               RGB(200, 0, 0), RGB(0, 200, 0), RGB(200, 0, 0)};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(out.at(x, 0), expected[x]) << x;
  // The picture itself is untouched.
  for (int x = 0; x < 6; ++x) EXPECT_EQ(picture.at(x, 0), pixels[x]) << x;
  SelectObject(maskDc, previous);
  DeleteDC(maskDc);
  DeleteObject(mask);
}
