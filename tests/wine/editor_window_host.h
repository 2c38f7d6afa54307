// A host for the real Trembix2.dll on real Win32: loads the library by
// path, creates the effect with a recording host callback, opens the editor
// in a top-level window of the editor's size, pumps that window's messages
// and idles the editor as a host's message loop does. The user at it is
// the desktop's player of gestures, plxhost's own.
#pragma once

#include "host/effect_descriptor.h"
#include "platform/win32.h"
#include "tests/support/editor_lifetimes.h"
#include "tests/support/fake_host.h"
#include "tests/support/plugin_under_test.h"
#include "tools/desktop/gesture_player.h"
#include "tools/instance/effect_instance.h"
#include "tools/image/raster.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class EditorWindowHost : public EffectInstance {
 public:
  // The window's top-left corner on the screen; hosts made one after the
  // other may use the same place.
  explicit EditorWindowHost(POINT place = POINT{200, 150});
  ~EditorWindowHost();
  EditorWindowHost(const EditorWindowHost&) = delete;
  EditorWindowHost& operator=(const EditorWindowHost&) = delete;

  // Empty when the library loaded and the effect was made; else what failed.
  const std::string& problem() const { return failure; }

  // REQ_EDITOR_GET_RECT, the window sized to it, REQ_EDITOR_OPEN, the first
  // paint and an idle. Answers "" or what went wrong.
  std::string openEditor();
  void closeEditor();
  // REQ_CLOSE, with the editor open or not.
  intptr_t closeEffect();

  // Puts the pointer on a spot of the editor where no control is and waits
  // until the display has caught up with it; "" or what was seen instead.
  std::string settlePointer();

  // The user at the editor: its gestures, its pumping of this thread's
  // messages (REQ_EDITOR_IDLE about every 20 ms while the editor is open),
  // the presses it counted and what it saw.
  GesturePlayer& user() { return player; }
  bool pumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000) {
    return player.pumpUntil(condition, timeoutMs);
  }
  // Pumps and idles until no message is left.
  void settle() { player.settle(); }
  Raster capture() const;

  // A point of the editor's client area on the screen.
  POINT screenPoint(int x, int y) const { return player.screenPoint(x, y); }

  FakeHost host;  // made first: the effect's requests reach it from the start
  std::unique_ptr<PluginLibrary> library;
  HWND hostWindow = nullptr;
  HWND frameWindow = nullptr;
  std::string frameClassName;

 private:
  void idleEditor();

  bool editorShown = false;
  std::string failure;
  std::atomic<uint32_t> hostIdles{0};  // the effect's calls of the host's idle
  GesturePlayer player;
};

// The host as the editor's scenarios have it: the editor open in its
// window, the user at it, and what the host was told.
class WineEditor : public EditorLifetimeHost {
 public:
  explicit WineEditor(POINT place = POINT{200, 150}) : editor(place) {}
  ~WineEditor() override;

  UserInput& user() override { return editor.user(); }
  std::vector<std::string> told() override;
  void forgetTold() override { editor.host.clearCalls(); }
  float parameter(int32_t index) override { return editor.getParameter(index); }
  Raster settledPicture() override;
  // The host's wheel request with the pointer at the point, as Windows
  // hosts send the wheel.
  std::string turnWheel(Point at, int notches, bool overAControl) override;
  std::string awaitEditField() override;
  std::optional<bool> editFieldOpen() override;

  std::string openEditor() override;
  void closeEditor() override;
  intptr_t closeEffect() override { return editor.closeEffect(); }
  void destroyWindow() override;
  std::string openInAnotherWindow() override;
  int editorWindows(bool inAnotherWindow) override;
  void runFor(int ms) override;
  void setParameter(int32_t index, float value) override { editor.setParameter(index, value); }
  void sendIdle() override { editor.editorIdle(); }
  bool hostWindowAnswers() override;

  EditorWindowHost editor;
  HWND openedFrame = nullptr;  // the editor's window, as it last opened

 private:
  HWND anotherWindow = nullptr;
};

// Host calls of one kind, as "begin 4", "automate 4 0.5042", "end 4", in
// the order they came: edit gestures and automation.
std::vector<std::string> editEvents(const FakeHost& host);
std::string joined(const std::vector<std::string>& items);

// The windows inside the window (none when it is gone), and those of this
// thread.
int childWindows(HWND window);
int threadWindows();
