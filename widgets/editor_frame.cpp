/*
 * Puts a stack of views into one Win32 child window and turns the window's messages into calls on
 * them. The window procedure finds its frame through the window's user data, then passes paints,
 * presses and wheel turns on to the views with a Canvas that lives for that one call. The views
 * array runs from back to front: drawing walks it upward and hit tests walk it downward, so a
 * later view covers an earlier one and is asked first. Between paints, idle redraws only what is
 * dirty, once a first full draw has happened. The window class is shared by the frames through a
 * user count.
 */
#include "widgets/editor_frame.h"

#include "host/entry_point.h"
#include "host/gui_editor_base.h"
#include "widgets/canvas.h"
#include "widgets/edit_field_coloring.h"
#include "widgets/file_drop_target.h"
#include "widgets/resource_bitmap.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Empty until the first registration fills it; window creation and unregistration both read the
// name from here.
char windowClassName[32];
int32_t windowClassUsers = 0;

// Slots added when the array is full: the first view allocates 10, the eleventh moves them to an
// array of 20.
constexpr int32_t viewGrowth = 10;

bool inside(const ViewBase* view, const Point& p) {
  return view->bounds.contains(p.x, p.y);
}

// Draws on the frame's window for the length of one call.
class WindowCanvas {
 public:
  WindowCanvas(EditorFrame* frame, HWND window)
      : window(window), dc(GetDC(window)), canvas(frame, dc, window) {}
  ~WindowCanvas() = default;
  Canvas* get() { return &canvas; }

 private:
  // The canvas gives the context its objects back before it is released.
  struct Release {
    HWND window;
    HDC dc;
    ~Release() {
      // GetDC can fail and give null, and then there is nothing to hand back.
      if (dc) ReleaseDC(window, dc);
    }
  };
  // The order of these members matters. They are built top down, so release copies a window and
  // context that are already set, and destroyed bottom up, so the canvas is gone before ReleaseDC
  // runs.
  HWND window;
  HDC dc;
  Release release{window, dc};
  Canvas canvas;
};

}  // namespace

EditorFrame::EditorFrame(const Rect& rect, void* parent, GuiEditorBase* owner)
    : ViewBase(rect),
      editor(owner),
      parentWindow(parent),
      background(nullptr),
      viewCount(0),
      viewCapacity(0),
      views(nullptr),
      modalView(nullptr),
      focusView(nullptr),
      awaitingFirstPaint(true),
      isOpen(true),
      dropEnabled(false),
      window(nullptr),
      savedCursor(nullptr) {
  // Without a parent, window stays null, and the methods that need a window test for that.
  if (!parentWindow) return;
  registerWindowClass();
  window = CreateWindowExA(0, windowClassName, "Window", WS_CHILD | WS_VISIBLE, 0, 0,
                           bounds.right - bounds.left, bounds.bottom - bounds.top,
                           static_cast<HWND>(parentWindow), nullptr, moduleInstance, nullptr);
  if (!window) {
    // A parent that is no window: a frame without one, which holds no user
    // of the class, or the class would outlive every frame.
    unregisterWindowClass();
    return;
  }
  // Messages sent during CreateWindowExA arrive before this line, find no frame and get the
  // default handling.
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // Has to come after the window exists, since enabling drops is refused without one.
  setDropEnabled(true);
}

EditorFrame::~EditorFrame() {
  // If no cursor was ever set, this saves the current one and sets it again, which changes nothing
  // on screen.
  setCursor(CursorDefault);
  // Revoking needs the window handle, so it is done before DestroyWindow.
  setDropEnabled(false);
  removeAllViews(true);
  if (background) background->release();
  background = nullptr;
  if (window) {
    // The messages sent while the window dies no longer reach this frame.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
    unregisterWindowClass();
  }
}

const char* EditorFrame::getWindowClassName() { return windowClassName; }

bool EditorFrame::registerWindowClass() {
  // Only the step from 0 to 1 registers the class; later frames just raise the count.
  if (++windowClassUsers != 1) return true;
  // The module handle's low 32 bits go into the name as eight hex digits, so 0x10000000 gives
  // Plugin10000000. Modules loaded into one process at different addresses can thus register
  // classes side by side.
  std::snprintf(windowClassName, sizeof windowClassName, "Plugin%08x",
                static_cast<unsigned>(reinterpret_cast<uintptr_t>(moduleInstance)));
  WNDCLASSA windowClass{};
  windowClass.style = CS_GLOBALCLASS;
  windowClass.lpfnWndProc = frameWindowProc;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = moduleInstance;
  windowClass.hIcon = nullptr;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = windowClassName;
  RegisterClassA(&windowClass);
  return true;
}

void EditorFrame::unregisterWindowClass() {
  if (--windowClassUsers == 0) UnregisterClassA(windowClassName, moduleInstance);
}

void EditorFrame::setBackground(ResourceBitmap* bitmap) {
  if (background) background->release();
  background = bitmap;
  if (background) background->retain();
}

// False means the array could not grow; the view was not stored, and its reference stays with the
// caller. A null view takes an empty slot, which the loops over views skip.
bool EditorFrame::addView(ViewBase* view) {
  if (viewCount == viewCapacity) {
    ViewBase** grown = new (std::nothrow) ViewBase*[viewCapacity + viewGrowth];
    if (!grown) return false;
    for (int32_t i = 0; i < viewCount; ++i) grown[i] = views[i];
    delete[] views;
    views = grown;
    viewCapacity += viewGrowth;
  }
  views[viewCount++] = view;
  if (view) {
    // Set before onAttached, so the view can already reach its frame there.
    view->frame = this;
    view->onAttached(this);
  }
  return true;
}

// Answers true even when the view is not in the list. Without release, the focus and modal
// pointers are left as they are.
bool EditorFrame::removeView(ViewBase* view, bool release) {
  for (int32_t i = 0; i < viewCount; ++i) {
    if (views[i] != view) continue;
    // Closing the gap by shifting keeps the back-to-front order of the remaining views.
    for (int32_t j = i; j + 1 < viewCount; ++j) views[j] = views[j + 1];
    views[--viewCount] = nullptr;
    if (!view) break;
    view->onRemoved(this);
    if (release) {
      // A view that may be destroyed must not stay reachable as the focus
      // or modal view.
      if (focusView == view) focusView = nullptr;
      if (modalView == view) modalView = nullptr;
      view->release();
    }
    break;
  }
  return true;
}

bool EditorFrame::removeAllViews(bool release) {
  if (focusView) {
    // Told while it is still the focus view, so that an open edit field
    // takes its typed text before it closes.
    focusView->onFocusLost(nullptr);
    focusView = nullptr;
  }
  for (int32_t i = 0; i < viewCount; ++i) {
    ViewBase* view = views[i];
    // Emptied before onRemoved, so a lookup made from inside that call no longer finds the view.
    views[i] = nullptr;
    if (!view) continue;
    view->onRemoved(this);
    if (release) {
      if (modalView == view) modalView = nullptr;
      view->release();
    }
  }
  delete[] views;
  views = nullptr;
  viewCount = 0;
  viewCapacity = 0;
  return true;
}

bool EditorFrame::containsView(ViewBase* view) {
  for (int32_t i = 0; i < viewCount; ++i)
    if (views[i] == view) return true;
  return false;
}

// Null closes the current modal view. The modal view is kept apart from the views array, and so is
// drawn and asked separately.
bool EditorFrame::setModalView(ViewBase* view) {
  if (view && modalView) return false;
  if (modalView) modalView->onRemoved(this);
  modalView = view;
  if (view) view->onAttached(this);
  return true;
}

void EditorFrame::setFocusView(ViewBase* view) {
  ViewBase* old = focusView;
  // Switched before the old view is told, so during its onFocusLost the frame already names the
  // new one.
  focusView = view;
  if (old) old->onFocusLost(nullptr);
}

void EditorFrame::draw(Canvas* canvas) {
  // From here on idle may draw.
  awaitingFirstPaint = false;
  if (background)
    background->draw(canvas, Rect(0, 0, background->width, background->height), Point(0, 0));
  for (int32_t i = 0; i < viewCount; ++i) {
    ViewBase* view = views[i];
    if (!view) continue;
    // A control's draw ends by marking it clean, so the earlier state is put back afterwards. With
    // value 0.7 and 0.5 last drawn, draw records 0.7 as shown, then setDirty(true) marks the
    // control again and the next idle draws it once more.
    bool wasDirty = view->isDirty();
    view->draw(canvas);
    view->setDirty(wasDirty);
  }
  if (modalView) modalView->draw(canvas);
}

void EditorFrame::redrawIfDirty(Canvas* canvas) {
  if (!isOpen) return;
  // While a modal view is open, nothing beneath it is refreshed here.
  if (modalView) {
    modalView->redrawIfDirty(canvas);
    return;
  }
  // The qualified call asks for the frame's own mark only, not the children's.
  if (ViewBase::isDirty()) {
    draw(canvas);
    setDirty(false);
    return;
  }
  for (int32_t i = 0; i < viewCount; ++i)
    if (views[i]) views[i]->redrawIfDirty(canvas);
}

bool EditorFrame::hasDirtyView() {
  // A modal view counts as dirty without being asked; its own redrawIfDirty decides later whether
  // to draw.
  if (modalView || ViewBase::isDirty()) return true;
  for (int32_t i = 0; i < viewCount; ++i)
    if (views[i] && views[i]->isDirty()) return true;
  return false;
}

void EditorFrame::idle() {
  if (!isOpen || !window || awaitingFirstPaint || !hasDirtyView()) return;
  WindowCanvas canvas(this, window);
  redrawIfDirty(canvas.get());
}

void EditorFrame::redrawView(ViewBase* view) {
  if (!isOpen || !window) return;
  // Null or a view outside the array leads to a full draw; redrawAll relies on that by passing
  // null.
  bool found = view && containsView(view);
  WindowCanvas canvas(this, window);
  if (found)
    view->draw(canvas.get());
  else
    draw(canvas.get());
}

void EditorFrame::onMouseDown(Canvas* canvas, Point& where) {
  if (focusView) {
    // Told while it is still the focus view, so that an open edit field
    // takes its typed text before it closes.
    focusView->onFocusLost(nullptr);
    focusView = nullptr;
  }
  // A press outside the modal view is swallowed, so the views below stay out of reach.
  if (modalView) {
    if (inside(modalView, where)) modalView->onMouseDown(canvas, where);
    return;
  }
  for (int32_t i = viewCount - 1; i >= 0; --i) {
    ViewBase* view = views[i];
    if (view && view->isMouseEnabled() && inside(view, where)) {
      view->onMouseDown(canvas, where);
      return;
    }
  }
}

// Unlike a press, a drop that a view declines is offered to the next one beneath it.
bool EditorFrame::onDrop(void** items, int32_t count, int32_t kind, Point& where) {
  if (modalView || focusView) return false;
  for (int32_t i = viewCount - 1; i >= 0; --i) {
    ViewBase* view = views[i];
    if (view && view->isMouseEnabled() && inside(view, where) &&
        view->onDrop(items, count, kind, where))
      return true;
  }
  return false;
}

bool EditorFrame::onWheel(Canvas*, Point&, float distance) {
  ViewBase* view = getViewUnderMouse();
  if (!view || !isOpen || !window) return false;
  WindowCanvas canvas(this, window);
  Point where;
  getMouseLocation(where);
  return view->onWheel(canvas.get(), where, distance);
}

bool EditorFrame::turnWheel(float distance) {
  Point origin(0, 0);
  return onWheel(nullptr, origin, distance);
}

// Does not ask isMouseEnabled, so a view that takes no presses can still get the wheel.
ViewBase* EditorFrame::getViewUnderMouse() {
  Point where;
  getMouseLocation(where);
  for (int32_t i = viewCount - 1; i >= 0; --i)
    if (views[i] && inside(views[i], where)) return views[i];
  return nullptr;
}

bool EditorFrame::getMouseLocation(Point& where) {
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  where = Point(cursor.x, cursor.y);
  // Screen position less the window's corner: a cursor at (500, 300) over a window at (420, 260)
  // gives (80, 40). The window has no border, so these are the coordinates the views' bounds use.
  // Without a window the result stays in screen coordinates.
  if (window) {
    RECT r{0, 0, 0, 0};
    GetWindowRect(window, &r);
    where.x -= r.left;
    where.y -= r.top;
  }
  return true;
}

void EditorFrame::beginEdit(int32_t index) {
  if (editor) editor->beginEdit(index);
}

void EditorFrame::endEdit(int32_t index) {
  if (editor) editor->endEdit(index);
}

void EditorFrame::setCursor(int32_t shape) {
  // The cursor found at the first call is what CursorDefault brings back.
  if (!savedCursor) savedCursor = GetCursor();
  LPCSTR system = nullptr;
  switch (shape) {
    case CursorDefault: SetCursor(savedCursor); return;
    case CursorWait: system = IDC_WAIT; break;
    case CursorHorizontal: system = IDC_SIZEWE; break;
    case CursorVertical: system = IDC_SIZENS; break;
    case CursorMove: system = IDC_SIZEALL; break;
    case CursorDiagonalNESW: system = IDC_SIZENESW; break;
    case CursorDiagonalNWSE: system = IDC_SIZENWSE; break;
    default: return;
  }
  SetCursor(LoadCursorA(nullptr, system));
}

bool EditorFrame::setDropEnabled(bool enable) {
  // Lets the destructor of a frame without a window pass through here.
  if (!dropEnabled && !enable) return true;
  if (!window) return false;
  if (enable) {
    // Held across the registration, so a target that OLE did not take is
    // deleted again rather than lost.
    FileDropTarget* target = new (std::nothrow) FileDropTarget(this);
    if (target) {
      target->AddRef();
      RegisterDragDrop(window, target);
      target->Release();
    }
  } else {
    // OLE gives up its reference to the drop target here.
    RevokeDragDrop(window);
  }
  dropEnabled = enable;
  return true;
}

LRESULT EditorFrame::colorEditField(EditFieldColoring* field, HDC dc) {
  Color back = field->getEditBackColor();
  SetTextColor(dc, field->getEditTextColor().toColorRef());
  SetBkColor(dc, back.toColorRef());
  // Windows asks for colours repeatedly while the field repaints and does not delete the brush it
  // is given; without this, each request would leak one.
  if (HBRUSH old = field->getEditBrush()) DeleteObject(old);
  HBRUSH brush = CreateSolidBrush(back.toColorRef());
  field->setEditBrush(brush);
  return reinterpret_cast<LRESULT>(brush);
}

LRESULT CALLBACK EditorFrame::frameWindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  auto* frame = reinterpret_cast<EditorFrame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!frame) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      // With nothing to repaint, the message goes to the default handling.
      if (!GetUpdateRect(window, nullptr, FALSE)) break;
      // The whole frame is drawn, whatever the update region.
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      {
        // The inner scope ends the canvas before EndPaint, while the context is still valid for
        // restoring its objects.
        Canvas canvas(frame, dc, window);
        frame->draw(&canvas);
      }
      EndPaint(window, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      // Kept in a local because the frame may be gone by the time endGesture returns. The inner
      // scope likewise releases the device context before that call.
      GuiEditorBase* editor = frame->editor;
      if (editor) editor->beginGesture();
      {
        WindowCanvas canvas(frame, window);
        Point where(LOWORD(lParam), HIWORD(lParam));
        frame->onMouseDown(canvas.get(), where);
      }
      if (editor) editor->endGesture();  // may destroy this frame
      return 0;
    }
    // One wheel notch is a delta of 120, so 120 becomes 1.0 and -60 becomes -0.5. A turn nobody
    // takes falls through to DefWindowProcA, which passes it to the parent window.
    case WM_MOUSEWHEEL: {
      // A window system that gives the wheel to the window under the
      // pointer: the turn goes where the host's wheel request would take it.
      const float notches = static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / WHEEL_DELTA;
      GuiEditorBase* editor = frame->editor;
      if (editor ? editor->onWheel(notches) : frame->turnWheel(notches)) return 0;  // may destroy this frame
      break;
    }
    // A null focus view, or one without the colouring interface, fails the cast and leaves the
    // field its system colours.
    case WM_CTLCOLOREDIT:
      if (auto* field = dynamic_cast<EditFieldColoring*>(frame->focusView))
        return frame->colorEditField(field, reinterpret_cast<HDC>(wParam));
      break;
    // Reached with a frame when the window dies before the frame does, for instance along with its
    // parent. Clearing isOpen stops idle, redraws and wheel turns.
    case WM_DESTROY:
      frame->isOpen = false;
      frame->parentWindow = nullptr;
      break;
    default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
