// The effect's editor as plxhost shows it: the size the effect asks for, a
// host window of that size, the editor opened into it, and the user at it.
// Closed with REQ_EDITOR_CLOSE, and the window destroyed, when this object
// goes.
#pragma once

#include "tools/plxhost/editor/host_window.h"
#include "tools/plxhost/editor/user_input.h"
#include "tools/plxhost/editor/window_capture.h"
#include "tools/plxhost/hosting/hosted_effect.h"

#include <memory>
#include <string>

class HostedEditor {
 public:
  static std::unique_ptr<HostedEditor> open(HostedEffect& effect, std::string& error);
  ~HostedEditor();
  HostedEditor(const HostedEditor&) = delete;
  HostedEditor& operator=(const HostedEditor&) = delete;

  // The size the effect reported.
  int width() const { return editorWidth; }
  int height() const { return editorHeight; }

  // What a host's message loop and idle timer do between two gestures: the
  // messages waiting are dispatched, paint messages among them, and the
  // editor gets its idle request; then time passes.
  void settle();

  UserInput& user() { return *input; }
  // The pointer to the point and the modifiers held, then the host's wheel
  // request; taken tells whether the effect took the turn.
  bool wheel(int x, int y, float distance, unsigned modifiers, bool& taken, std::string& error);
  // Into the window of the editor that has the keyboard focus; fails when
  // there is none.
  bool type(const std::string& text, std::string& error);
  bool pressKey(int virtualKey, std::string& error);

  // The editor's window as it looks now, with the windows inside it (an
  // open edit field) over it.
  Raster picture() const { return captureWindow(editorWindow); }

 private:
  HostedEditor(HostedEffect& effect, std::unique_ptr<HostWindow> window)
      : effect(effect), window(std::move(window)) {}
  bool focusInside(std::string& error) const;

  HostedEffect& effect;
  std::unique_ptr<HostWindow> window;
  std::unique_ptr<UserInput> input;
  HWND editorWindow = nullptr;
  bool opened = false;
  int editorWidth = 0, editorHeight = 0;
};
