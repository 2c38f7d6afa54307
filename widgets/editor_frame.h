// The root of the editor's window content: a child window inside the host's
// window, its background picture and the views laid over it.
#pragma once

#include "host/frame_base.h"
#include "host/geometry.h"
#include "platform/win32.h"
#include "widgets/view_base.h"

#include <cstdint>

class GuiEditorBase;
class ResourceBitmap;

enum CursorShape : int32_t {
  CursorDefault = 0,
  CursorWait = 1,
  CursorHorizontal = 2,
  CursorVertical = 3,
  CursorMove = 4,
  CursorDiagonalNESW = 5,
  CursorDiagonalNWSE = 6,
};

class EditorFrame : public ViewBase, public FrameBase {
 public:
  EditorFrame(Rect& bounds, void* parentWindow, GuiEditorBase* editor);
  ~EditorFrame() override;

  void draw(Canvas* canvas) override;
  void onMouseDown(Canvas* canvas, Point& where) override;
  void redrawIfDirty(Canvas* canvas) override;
  bool onDrop(void** items, int32_t count, int32_t kind, Point& where) override;
  bool onWheel(Canvas* canvas, Point& where, float distance) override;

  virtual bool addView(ViewBase* view);
  virtual bool removeView(ViewBase* view, bool release);
  virtual bool removeAllViews(bool release);
  virtual bool containsView(ViewBase* view);

  void setBackground(ResourceBitmap* bitmap);
  bool setModalView(ViewBase* view);
  void setFocusView(ViewBase* view);
  void redrawView(ViewBase* view) override;
  void idle() override;
  bool hasDirtyView();
  void beginEdit(int32_t index);
  void endEdit(int32_t index);
  ViewBase* getViewUnderMouse();
  bool getMouseLocation(Point& where);
  void setCursor(int32_t shape);
  bool setDropEnabled(bool enable);

  GuiEditorBase* getEditor() const { return editor; }
  HWND getWindow() const { return window; }
  ViewBase* getModalView() const { return modalView; }
  ViewBase* getFocusView() const { return focusView; }
  bool isWindowOpen() const { return isOpen; }

  static LRESULT CALLBACK frameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static bool registerWindowClass();
  static void unregisterWindowClass();

 private:
  GuiEditorBase* editor;
  void* parentWindow;
  ResourceBitmap* background;
  int32_t viewCount;
  int32_t viewCapacity;
  ViewBase** views;
  ViewBase* modalView;
  ViewBase* focusView;
  bool awaitingFirstPaint;
  bool isOpen;
  bool dropEnabled;
  HWND window;
  HCURSOR savedCursor;
};
