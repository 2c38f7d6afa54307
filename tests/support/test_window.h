// A window class of a test's own, registered while the object lives, and a
// window of such a class: what a test needs to parent a frame or an edit
// field, count the messages a window gets or place one on the screen. Only
// platform calls, so it serves the portable tests too.
#pragma once

#include "platform/win32.h"

class TestWindowClass {
 public:
  explicit TestWindowClass(const char* className, WNDPROC procedure = DefWindowProcA)
      : name(className) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = procedure;
    wc.lpszClassName = className;
    atom = RegisterClassA(&wc);
  }
  ~TestWindowClass() { UnregisterClassA(name, nullptr); }
  TestWindowClass(const TestWindowClass&) = delete;
  TestWindowClass& operator=(const TestWindowClass&) = delete;

  bool isRegistered() const { return atom != 0; }
  const char* getName() const { return name; }

 private:
  const char* name;
  ATOM atom;
};

class TestWindow {
 public:
  TestWindow(const char* className, WNDPROC procedure, DWORD style, int x, int y, int width,
             int height, HWND parent = nullptr)
      : windowClass(className, procedure),
        window(CreateWindowExA(0, className, "", style, x, y, width, height, parent, nullptr,
                               nullptr, nullptr)) {}
  // A window its parent took with it is gone already.
  ~TestWindow() {
    if (window && IsWindow(window)) DestroyWindow(window);
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND get() const { return window; }
  bool isRegistered() const { return windowClass.isRegistered(); }

 private:
  TestWindowClass windowClass;  // outlives the window
  HWND window;
};
