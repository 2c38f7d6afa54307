/*
 * Turns a number into text and paints it in layers: background, bevel, shadow, then the text
 * itself. draw makes the string and hands it to drawText, which does the painting and can equally
 * be called with a string from elsewhere. The setters only store what the next drawing will use;
 * those that compare old and new mark the control dirty when the two differ.
 */
#include "widgets/value_display.h"

#include "widgets/canvas.h"
#include "widgets/resource_bitmap.h"

#include <cstdio>

namespace {
bool sameColor(Color a, Color b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
}  // namespace

ValueDisplay::ValueDisplay(const Rect& bounds, ResourceBitmap* background, int32_t displayStyle)
    : ControlBase(bounds, nullptr, 0, background),
      valueToText(nullptr),
      valueToTextWithData(nullptr),
      userData(nullptr),
      textAlign(AlignCenter),
      style(displayStyle),
      fontId(3),
      fontStyle(0),
      fontColor(ColorWhite),
      backColor(ColorBlack),
      frameColor(ColorBlack),
      shadowColor(ColorRed),
      backgroundOffset(0, 0),
      textTransparent(true) {
  // With StyleNoDraw there is nothing to paint, so the control does not start out waiting for a
  // redraw.
  if (style & StyleNoDraw) setDirty(false);
}

ValueDisplay::~ValueDisplay() = default;

void ValueDisplay::setFont(int32_t id) {
  if (id == fontId) return;
  fontId = id;
  setDirty(true);
}

void ValueDisplay::setFontColor(Color color) {
  if (sameColor(color, fontColor)) return;
  fontColor = color;
  setDirty(true);
}

void ValueDisplay::setBackColor(Color color) {
  if (sameColor(color, backColor)) return;
  backColor = color;
  setDirty(true);
}

void ValueDisplay::setFrameColor(Color color) {
  if (sameColor(color, frameColor)) return;
  frameColor = color;
  setDirty(true);
}

void ValueDisplay::setShadowColor(Color color) {
  if (sameColor(color, shadowColor)) return;
  shadowColor = color;
  setDirty(true);
}

void ValueDisplay::setTextAlign(int32_t align) {
  if (align == textAlign) return;
  textAlign = align;
  setDirty(true);
}

// Takes effect at the next drawing but does not ask for one, so a caller that needs it at once
// must mark the display dirty.
void ValueDisplay::setBackgroundOffset(const Point& offset) { backgroundOffset = offset; }

// While set, this function wins over the one from setValueToText; passing null brings that one, or
// the default format, back into use.
void ValueDisplay::setValueToTextWithData(ValueToTextDataFunction function, void* data) {
  valueToTextWithData = function;
  userData = data;
}

void ValueDisplay::setValueToText(ValueToTextFunction function) { valueToText = function; }

void ValueDisplay::setStyle(int32_t newStyle) {
  if (newStyle == style) return;
  style = newStyle;
  setDirty(true);
}

void ValueDisplay::setFontStyle(int32_t newStyle) {
  if (newStyle == fontStyle) return;
  fontStyle = newStyle;
  setDirty(true);
}

void ValueDisplay::setTextTransparent(bool state) { textTransparent = state; }

// The conversion with user data is tried first, then the plain one, then the default format, which
// turns 0.5 into "0.50".
void ValueDisplay::draw(Canvas* canvas) {
  char text[displayTextSize] = "";
  if (valueToTextWithData) valueToTextWithData(value, text, userData);
  else if (valueToText) valueToText(value, text);
  else std::snprintf(text, sizeof text, "%2.2f", static_cast<double>(value));
  // A converter that fills all 256 characters without a terminator still yields a valid string,
  // cut to 255.
  text[displayTextSize - 1] = '\0';
  drawText(canvas, text, nullptr);
}

void ValueDisplay::drawText(Canvas* canvas, const char* shown, ResourceBitmap* alternative) {
  if (style & StyleNoDraw) {
    setDirty(false);
    return;
  }
  // Either bevel bit replaces the plain frame drawn around a filled box.
  bool bevel = (style & (StyleBevelBackTopLeft | StyleBevelFrameTopLeft)) != 0;
  ResourceBitmap* picture = alternative ? alternative : background;
  if (picture) {
    // A picture takes the place of the fill and the plain frame. With neither a picture nor an
    // opaque background, what lies beneath stays visible under the bevel and text.
    if (isTransparent()) picture->drawTransparent(canvas, bounds, backgroundOffset);
    else picture->draw(canvas, bounds, backgroundOffset);
  } else if (!isTransparent()) {
    canvas->setFillColor(backColor);
    canvas->fillRect(bounds);
    if (!bevel) {
      canvas->setFrameColor(frameColor);
      canvas->drawRect(bounds);
    }
  }
  if (bevel) {
    // If both bevel bits are set, the back colour wins the left and top edges.
    bool backFirst = (style & StyleBevelBackTopLeft) != 0;
    canvas->setFrameColor(backFirst ? backColor : frameColor);
    canvas->moveTo(Point(bounds.left, bounds.bottom));
    canvas->lineTo(Point(bounds.left, bounds.top));
    canvas->lineTo(Point(bounds.right + 1, bounds.top));
    canvas->setFrameColor(backFirst ? frameColor : backColor);
    // Starting one pixel below the top leaves the top right corner in the colour of the first two
    // edges.
    canvas->moveTo(Point(bounds.right, bounds.top + 1));
    canvas->lineTo(Point(bounds.right, bounds.bottom));
    canvas->lineTo(Point(bounds.left, bounds.bottom));
  }
  if (!(style & StyleNoText) && shown) {
    canvas->setFont(fontId, 0, fontStyle);
    if (style & StyleShadowText) {
      // The shadow is the same string one pixel to the right and down, drawn first so that the
      // real text lies over it.
      Rect shadow(bounds.left + 1, bounds.top + 1, bounds.right + 1, bounds.bottom + 1);
      canvas->setFontColor(shadowColor);
      canvas->drawString(shown, shadow, !textTransparent, textAlign);
    }
    canvas->setFontColor(fontColor);
    canvas->drawString(shown, bounds, !textTransparent, textAlign);
  }
  setDirty(false);
}
