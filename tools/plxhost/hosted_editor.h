// The effect's editor as plxhost shows it: the size the effect asks for, a
// host window of that size, the editor opened into it, and the user played
// on the headless platform that plxhost and the plug-in share. Closed with
// REQ_EDITOR_CLOSE, and the window destroyed, when this object goes.
#pragma once

#include "platform/headless/testing.h"
#include "tools/plxhost/hosted_effect.h"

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
  // editor gets its idle request. Time moves on, so no two gestures are
  // ever taken for a double click.
  void settle();

  // Gestures at points of the editor's window. held are the headless input
  // bits: the button pressed (left or right) and the modifiers.
  void click(int x, int y, unsigned held);
  // Pressed at the start, moved to the end in small steps, released there.
  void drag(int x, int y, int toX, int toY, unsigned held);
  // The pointer to the point, then the host's wheel request; answers
  // whether the effect took the turn.
  bool wheel(int x, int y, float distance, unsigned modifiers);
  // Into the window of the editor that has the keyboard focus; false when
  // there is none.
  bool type(const std::string& text);
  bool pressKey(int virtualKey);

  // The editor's window as it looks now, with the windows inside it (an
  // open edit field) laid over it.
  headless::Image picture() const;

 private:
  HostedEditor(HostedEffect& effect, HWND hostWindow) : effect(effect), hostWindow(hostWindow) {}
  bool focusInside() const;
  void pumpMessages();

  HostedEffect& effect;
  HWND hostWindow;
  HWND editorWindow = nullptr;
  bool opened = false;
  int editorWidth = 0, editorHeight = 0;
};
