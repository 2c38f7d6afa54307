// The host's window on the headless platform.
#include "tools/plxhost/editor/host_window.h"

#include "platform/headless/testing.h"
#include "platform/headless/window_table.h"

namespace {
// A message loop that never empties is a window that keeps asking for
// itself; this many messages end the pumping all the same.
constexpr int messageLimit = 10000;
}  // namespace

std::unique_ptr<HostWindow> HostWindow::create(int width, int height, std::string& error) {
  HWND host = headless::createTopLevelWindow(width, height);
  if (!host) {
    error = "cannot make a window for the editor";
    return nullptr;
  }
  return std::unique_ptr<HostWindow>(new HostWindow(host));
}

HostWindow::~HostWindow() {
  DestroyWindow(window);
  headless::discardMessagesFor(window);
}

HWND HostWindow::editorWindow() const {
  for (HWND w : headless::allWindows())
    if (GetParent(w) == window) return w;
  return nullptr;
}

void HostWindow::pumpMessages() {
  MSG message;
  for (int i = 0; i < messageLimit && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i)
    DispatchMessageA(&message);
}
