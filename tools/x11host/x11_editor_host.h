// An effect's editor hosted the way a Linux host does it: the host asks the
// editor's size, makes a window of its own of that size on its own display
// connection, opens the editor with the X11 Window id as the parent (and 0,
// or the host's Display*, as the value, as hosts differ there), then runs
// its event loop, sending the editor's idle request at a host's pace, until
// it closes the editor and its window.
#pragma once

#include "tools/x11host/x11_parent_window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The effect's dispatch entry, as the host calls it.
using EffectDispatch =
    std::function<intptr_t(int32_t code, int32_t index, intptr_t value, void* ptr, float opt)>;

class X11EditorHost {
 public:
  // How often a host sends the editor's idle request.
  static constexpr int idlePeriodMs = 25;

  // What the open request carries in its value besides the parent window.
  enum class OpenValue { Zero, HostDisplay };

  // The size request, then the host's window of that size. Null, with what
  // went wrong in the user's terms, when the effect answers no size or
  // there is no display.
  static std::unique_ptr<X11EditorHost> create(EffectDispatch dispatch, const std::string& title,
                                               std::string& error,
                                               int left = X11ParentWindow::defaultLeft,
                                               int top = X11ParentWindow::defaultTop,
                                               const X11ParentKind& kind = X11ParentKind());
  // Closes the editor if it is open, then the window.
  ~X11EditorHost();
  X11EditorHost(const X11EditorHost&) = delete;
  X11EditorHost& operator=(const X11EditorHost&) = delete;

  int width() const { return editorWidth; }
  int height() const { return editorHeight; }
  X11ParentWindow& window() { return *parent; }

  // REQ_EDITOR_OPEN into the window; the effect's answer.
  intptr_t openEditor(OpenValue value = OpenValue::Zero);
  void closeEditor();
  bool editorOpen() const { return opened; }
  // The windows the editor made inside the host's window.
  int editorWindowCount() const;

  // One turn of the host's loop: its own events, and the editor's idle
  // request when a period has passed since the last. False once the
  // window was closed.
  bool runOnce();
  // Turns the loop until the condition holds or the time is up; answers
  // the condition.
  bool runUntil(const std::function<bool()>& condition, int timeoutMs);
  void runFor(int ms);

 private:
  X11EditorHost(EffectDispatch dispatch, std::unique_ptr<X11ParentWindow> parent, int width,
                int height)
      : dispatch(std::move(dispatch)), parent(std::move(parent)), editorWidth(width),
        editorHeight(height) {}

  EffectDispatch dispatch;
  std::unique_ptr<X11ParentWindow> parent;
  int editorWidth, editorHeight;
  bool opened = false;
  int64_t lastIdleMs = 0;
};
