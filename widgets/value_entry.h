// A value display that shows a stored text and lets the user type a new
// one: a click (or, with StyleDoubleClickEdit, a double click) opens a
// system edit field over it with the whole text selected. Enter, the field
// losing the keyboard focus, or any press in the editor window takes the
// typed text back, closes the field, tells the listener if the text
// changed, and redraws.
#pragma once

#include "platform/win32.h"
#include "widgets/edit_field_coloring.h"
#include "widgets/value_display.h"

#include <cstdint>

class ValueListener;

// Turns the stored text into the shown one; buffers of 256 characters that
// arrive empty.
typedef void (*TextFormatFunction)(const char* text, char* shown);
typedef void (*TextFormatDataFunction)(const char* text, char* shown, void* userData);

class ValueEntry : public ValueDisplay, public EditFieldColoring {
 public:
  // The text may be null (empty); the background may be null.
  ValueEntry(const Rect& bounds, ValueListener* listener, int32_t tag, const char* text,
             ResourceBitmap* background, int32_t style);
  ~ValueEntry() override;

  void draw(Canvas* canvas) override;
  void onMouseDown(Canvas* canvas, Point& where) override;
  // Commits the typed text and closes the edit field.
  void onFocusLost(Canvas* canvas) override;
  // Opens the edit field.
  void onFocusGained(Canvas* canvas) override;

  // Stores at most 255 characters; null is ignored. Only a different text
  // marks the entry dirty.
  virtual void setText(const char* newText);
  // Copies the text into a buffer of at least 256 characters; null is ignored.
  virtual void getText(char* out) const;
  virtual void setTextFormatterWithData(TextFormatDataFunction function, void* data);
  virtual void setTextFormatter(TextFormatFunction function);

  Color getEditTextColor() const override { return fontColor; }
  Color getEditBackColor() const override { return backColor; }
  HBRUSH getEditBrush() const override { return editBrush; }
  void setEditBrush(HBRUSH brush) override { editBrush = brush; }

  HWND getEditWindow() const { return editWindow; }

  // The edit field's procedure: Enter or the loss of the keyboard focus
  // commits and closes; every message then goes on to the field's own
  // procedure.
  static LRESULT CALLBACK editFieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  HBRUSH editBrush;
  HWND editWindow;
  HFONT editFont;
  char text[displayTextSize];
  TextFormatFunction textFormatter;
  TextFormatDataFunction textFormatterWithData;
  // The first click of a double click: whether one is waiting for its
  // second, and its tick count. Every tick count is a valid time, 0 too.
  bool clickPending;
  uint32_t lastClickTime;
};

// The procedure the edit fields had before editFieldProc took over; the
// same for every field.
extern WNDPROC editFieldDefaultProc;
