/*
 * Draws the splash picture through the base class and writes one line of text over it, from a
 * bounded copy of the caller's string made at construction.
 */
#include "widgets/text_splash_view.h"

#include "widgets/canvas.h"

#include <cstring>

TextSplashView::TextSplashView(const Rect& rect, ValueListener* valueListener, int32_t controlTag,
                               ResourceBitmap* picture, const Rect& display, const Point& offset,
                               const Point& origin, const char* text)
    : SplashView(rect, valueListener, controlTag, picture, display, offset),
      textColor(ColorWhite),
      textOrigin(origin) {
  splashText[0] = '\0';
  if (text) {
    std::strncpy(splashText, text, sizeof splashText - 1);
    // strncpy adds no terminator when the text fills all 255 characters, so the last byte is set
    // here.
    splashText[sizeof splashText - 1] = '\0';
  }
}

TextSplashView::~TextSplashView() {}

void TextSplashView::draw(Canvas* canvas) {
  if (value == 0.0f) return;
  SplashView::draw(canvas);
  Rect line;
  line.left = displayRect.left + textOrigin.x;
  line.top = displayRect.top + textOrigin.y;
  // Once the frame has accepted the view as modal, bounds equals displayRect: a display from 100
  // to 500 with textOrigin.x 20 gives a line from 120 to 520.
  line.right = line.left + (bounds.right - bounds.left);
  line.bottom = line.top + 15;
  canvas->setFont(4, 0, 0);
  canvas->setFontColor(textColor);
  canvas->drawString(splashText, line, false, AlignCenter);
}
