// A short-lived wrapper around one device context, made for one event: it
// remembers the colours, line style and font, owns the pen, brush and font
// it creates, and gives the context back the ones it had when it is
// destroyed. Coordinates are window pixels; offset is added to all of them.
#pragma once

#include "host/geometry.h"
#include "platform/mouse_buttons.h"
#include "platform/win32.h"
#include "widgets/color.h"

#include <cstdint>

class EditorFrame;

enum LineStyle : int32_t { LineSolid = 0, LineDotted = 1 };
enum FontStyle : int32_t { FontBold = 1, FontItalic = 2, FontUnderline = 4 };
enum TextAlign : int32_t { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };

class Canvas {
 public:
  // Either handle may be null; the context is not owned.
  Canvas(EditorFrame* frame, HDC dc, HWND window);
  virtual ~Canvas();

  void moveTo(const Point& p);
  // A line from the current position; the end point is not painted.
  void lineTo(const Point& p);
  // Outline covering columns left..right and rows top..bottom, ends included.
  void drawRect(const Rect& r);
  // The inside of that outline: columns left+1..right-1, rows top+1..bottom-1.
  void fillRect(const Rect& r);
  void drawPoint(const Point& p, Color color);
  void setLineStyle(int32_t style);
  void setFrameColor(Color color);
  void setFillColor(Color color);
  void setFontColor(Color color);
  // size 0 takes the font table's size; ids outside the table mean font 0.
  void setFont(int32_t id, int32_t size, int32_t style);
  // One line, centred vertically; opaque text is backed by the fill colour.
  void drawString(const char* text, const Rect& r, bool opaque, int32_t align);
  // The MouseButtons bits held now; the canvas's state is not used.
  int32_t getMouseButtons();
  // The cursor position in window coordinates (the offset is not taken off).
  void getMouseLocation(Point& p);

  Point windowOrigin;  // screen position of the window's top-left corner
  Point offset;
  HDC dc;
  HWND window;
  EditorFrame* frame;  // not owned

 protected:
  // Replaces the canvas's pen by one of the current style, width and frame
  // colour.
  void makePen();

  int32_t fontSize;
  int32_t fontId;
  Color fontColor;
  int32_t lineWidth;
  Color frameColor;
  Color fillColor;
  int32_t lineStyle;
  HBRUSH brush;
  HPEN pen;
  HFONT font;
  HBRUSH savedBrush;
  HPEN savedPen;
  HFONT savedFont;
  int32_t penStyle;

 public:
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
};
