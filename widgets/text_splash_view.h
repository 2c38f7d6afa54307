// A splash view that also writes one centred line of text over its picture.
#pragma once

#include "widgets/color.h"
#include "widgets/splash_view.h"

class TextSplashView : public SplashView {
 public:
  // Copies at most 255 characters of the text; null means none. The
  // creator sets textColor afterwards (white until then).
  TextSplashView(const Rect& bounds, ValueListener* listener, int32_t tag, ResourceBitmap* picture,
                 const Rect& displayRect, const Point& imageOffset, const Point& textOrigin,
                 const char* text);
  ~TextSplashView() override;

  // While shown: the picture, then the text centred on a 15-pixel line at
  // textOrigin (relative to displayRect) as wide as the view.
  void draw(Canvas* canvas) override;

  const char* getText() const { return splashText; }

  Color textColor;

 protected:
  Point textOrigin;
  char splashText[256];
};
