// The root of the editor's window content: a child window inside the host's
// window, its background picture and the views laid over it.
#pragma once

#include "host/frame_base.h"
#include "host/geometry.h"
#include "platform/win32.h"
#include "widgets/view_base.h"

#include <cstdint>

class EditFieldColoring;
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
  // With a null parent window the frame has no window of its own: it draws
  // nothing and takes no drops.
  EditorFrame(const Rect& bounds, void* parentWindow, GuiEditorBase* editor);
  ~EditorFrame() override;

  // The full redraw: background, every child, the modal view on top. The
  // children's dirty states stay as they were.
  void draw(Canvas* canvas) override;
  // Takes the focus away, then hands the press to the modal view or to the
  // topmost mouse-enabled view under the point.
  void onMouseDown(Canvas* canvas, Point& where) override;
  void redrawIfDirty(Canvas* canvas) override;
  bool onDrop(void** items, int32_t count, int32_t kind, Point& where) override;
  // The canvas and point are not used: the view under the pointer gets the
  // turn with a canvas of its own and the pointer position.
  bool onWheel(Canvas* canvas, Point& where, float distance) override;

  // The view's reference passes to the frame.
  virtual bool addView(ViewBase* view);
  virtual bool removeView(ViewBase* view, bool release);
  virtual bool removeAllViews(bool release);
  virtual bool containsView(ViewBase* view);

  void setBackground(ResourceBitmap* bitmap);
  // Refuses a second modal view.
  bool setModalView(ViewBase* view);
  void setFocusView(ViewBase* view);
  void redrawView(ViewBase* view);
  void idle() override;
  bool hasDirtyView();
  void beginEdit(int32_t index);
  void endEdit(int32_t index);
  ViewBase* getViewUnderMouse();
  bool getMouseLocation(Point& where);
  void setCursor(int32_t shape);
  bool setDropEnabled(bool enable);

  // What the editor base asks of its frame.
  void redrawAll() override { redrawView(nullptr); }
  bool turnWheel(float distance) override;

  GuiEditorBase* getEditor() const { return editor; }
  HWND getWindow() const { return window; }
  ViewBase* getModalView() const { return modalView; }
  ViewBase* getFocusView() const { return focusView; }
  bool isWindowOpen() const { return isOpen; }
  int32_t getViewCount() const { return viewCount; }

  static LRESULT CALLBACK frameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The class shared by every frame of the module, registered while any
  // frame needs it.
  static bool registerWindowClass();
  static void unregisterWindowClass();
  static const char* getWindowClassName();

 private:
  // The focus view's colours for its edit field, and a fresh brush of its
  // background colour.
  LRESULT colorEditField(EditFieldColoring* field, HDC dc);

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
