// A control that shows one line of text over a background (a bitmap or a
// filled box, optionally bevelled) in a chosen font, colour and alignment,
// optionally over a one-pixel shadow. Its own drawing shows its value, by a
// conversion function the owner attaches or as "%2.2f". It ignores the
// mouse.
#pragma once

#include "widgets/color.h"
#include "widgets/control_base.h"

#include <cstdint>

class ResourceBitmap;

// Every buffer handed to these holds 256 characters and arrives empty.
typedef void (*ValueToTextFunction)(float value, char* text);
typedef void (*ValueToTextDataFunction)(float value, char* text, void* userData);

enum DisplayStyle : int32_t {
  StyleShadowText = 0x4,
  StyleBevelBackTopLeft = 0x80,   // left and top edges in the back colour
  StyleBevelFrameTopLeft = 0x100, // left and top edges in the frame colour
  StyleNoText = 0x800,
  StyleNoDraw = 0x1000,  // nothing is drawn; the control only marks itself clean
  StyleDoubleClickEdit = 0x2000,
};

constexpr int32_t displayTextSize = 256;

class ValueDisplay : public ControlBase {
 public:
  // No listener and tag 0; the background may be null.
  ValueDisplay(const Rect& bounds, ResourceBitmap* background, int32_t style);
  ~ValueDisplay() override;

  void draw(Canvas* canvas) override;

  // The setters that mark the display dirty do so only on a change.
  virtual void setFont(int32_t id);
  virtual void setFontColor(Color color);
  virtual void setBackColor(Color color);
  virtual void setFrameColor(Color color);
  virtual void setShadowColor(Color color);
  virtual void setTextAlign(int32_t align);
  virtual void setBackgroundOffset(const Point& offset);
  virtual void setValueToTextWithData(ValueToTextDataFunction function, void* data);
  virtual void setValueToText(ValueToTextFunction function);
  virtual void setStyle(int32_t newStyle);
  virtual void setFontStyle(int32_t newStyle);
  virtual void setTextTransparent(bool state);

  // Background, bevel and text; a given alternative replaces the
  // background bitmap for this drawing.
  void drawText(Canvas* canvas, const char* shown, ResourceBitmap* alternative);

  // What the frame's edit-field colouring reads.
  Color getFontColor() const { return fontColor; }
  Color getBackColor() const { return backColor; }
  int32_t getFont() const { return fontId; }
  int32_t getTextAlign() const { return textAlign; }
  int32_t getStyle() const { return style; }

 protected:
  ValueToTextFunction valueToText;
  ValueToTextDataFunction valueToTextWithData;
  void* userData;
  int32_t textAlign;
  int32_t style;
  int32_t fontId;
  int32_t fontStyle;
  Color fontColor;
  Color backColor;
  Color frameColor;
  Color shadowColor;
  Point backgroundOffset;
  bool textTransparent;
};
