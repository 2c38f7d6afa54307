// One editor shown in a real X11 window: its own display connection, the
// child window made inside the host's window, and the headless top-level
// window it stands for, whose window tree (the editor's frame, the frame's
// edit field) it shows pixel for pixel.
#pragma once

#include "platform/headless/window_tree_picture.h"
#include "platform/win32.h"
#include "platform/x11/x11_pixel_format.h"

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace x11 {

class EditorWindow {
 public:
  // A child of the given size inside the foreign window, on a connection of
  // its own; null without a display, or when the parent is no live window.
  static std::unique_ptr<EditorWindow> open(unsigned long parent, int width, int height);
  // Destroys the X window and closes the connection; in a process forked
  // from the one that opened them, lets go of both without a request, as
  // they are the parent's.
  ~EditorWindow();
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  Display* display() const { return connection; }
  Window window() const { return child; }
  Window hostWindow() const { return parent; }
  HWND standIn() const { return topLevel; }
  // Whether the X window still shows anything: the host may destroy its
  // window (and with it this child) before it closes the editor.
  bool showing() const;
  void windowGone() { childAlive = false; }
  // Whether the server shows the child now: not when it or any window
  // around it (the host's, a frame of the window manager's) is unmapped.
  // Asks the server.
  bool viewable() const;

  // Puts on the X window what changed in the tree's picture since the
  // last time; with all, every pixel.
  void present(bool all = false);

  void defineCursor(int systemCursorId);
  // Where a point of the top-level's client area is on the X screen.
  bool toRoot(int x, int y, int& rootX, int& rootY) const;

  // While an edit field of the editor has the stand-in's focus, the child
  // has the X keyboard focus; it goes back where it was when it ends.
  void takeKeyboard();
  void giveKeyboardBack();
  bool holdsKeyboard() const { return keyboardHeld; }

 private:
  EditorWindow() = default;
  bool create(unsigned long parentWindow, int width, int height);
  void letGoOfInherited();

  Display* connection = nullptr;
  pid_t opener = 0;  // the process that opened the connection
  Window parent = 0;
  Window child = 0;
  Colormap ownColormap = 0;  // made for the child when the parent has none
  bool childAlive = false;
  GC gc = nullptr;
  XImage* image = nullptr;
  int width = 0;
  int height = 0;
  PixelFormat format;
  HWND topLevel = nullptr;
  std::unique_ptr<headless::WindowTreePicture> picture;
  bool keyboardHeld = false;
  Window focusBefore = 0;
  int revertBefore = RevertToParent;
  struct CursorEntry {
    int id;
    Cursor cursor;
  };
  std::vector<CursorEntry> cursors;
};

}  // namespace x11
