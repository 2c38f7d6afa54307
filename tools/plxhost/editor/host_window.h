// The host's top-level window that an editor opens into, and the host's
// message loop for it.
#pragma once

#include "platform/win32.h"

#include <memory>
#include <string>

class HostWindow {
 public:
  // Visible, with a client area of the size.
  static std::unique_ptr<HostWindow> create(int width, int height, std::string& error);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  HWND handle() const { return window; }
  // The window the editor made inside this one, or null.
  HWND editorWindow() const;
  // Dispatches the messages waiting, paint messages among them, until none
  // is left (or a window that keeps asking for itself has had enough).
  void pumpMessages();

 private:
  explicit HostWindow(HWND window) : window(window) {}
  HWND window;
};
