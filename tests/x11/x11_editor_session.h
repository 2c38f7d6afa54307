// One instance of the Linux plug-in (the Trembix2.so named by
// TREMBIX_X11_PLUGIN) as a Linux host has it: loaded through its exported
// main, every request it makes of the host recorded, its editor in the
// test host's X11 window, and a user at that window through XTest.
#pragma once

#include "tests/support/image_difference.h"
#include "tools/image/raster.h"
#include "tools/plxhost/hosting/hosted_effect.h"
#include "tools/plxhost/loader/plugin_library.h"
#include "tools/x11host/x11_editor_host.h"
#include "tools/x11host/xtest_user.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Long enough for the slowest start under the sanitizers or valgrind.
constexpr int patienceMs = 20000;

class X11EditorSession;

// The user, on a thread of its own while the host's thread runs its loop
// (and sits in the editor's drag and menu loops): gestures at points of the
// editor's window, which wait for what the host is told rather than for
// a fixed time.
class EditorUser {
 public:
  EditorUser(XTestUser& input, X11EditorSession& session) : input(input), session(session) {}

  XTestUser& device() { return input; }
  // Moves the pointer to the point, then presses and releases the button.
  bool click(int x, int y, unsigned button = XTestUser::Left);
  // Presses at the start, waits until the control tells the host an edit
  // began, moves to the end in small steps, waits until the host was told
  // a value, releases and waits until the edit ended.
  bool drag(int x, int y, int toX, int toY);
  // Notches of the wheel (X buttons 4 and 5) with the pointer at the point.
  bool wheel(int x, int y, unsigned button, int notches);
  bool moveTo(int x, int y);
  // Clicks at the point and waits for a popup menu that was not there
  // before: its window, or 0 (with the failure said) when none showed.
  XWindowId openMenuAt(int x, int y);
  // A user's pause between two gestures that must not run together.
  void rest(int ms);

  // Waits until the condition holds; false after the session's patience.
  bool waitFor(const std::function<bool()>& condition);
  // How many requests of the code the host has had so far.
  uint32_t told(int32_t code) const;

  // What went wrong, for the test's message.
  std::string failure;

 private:
  XTestUser& input;
  X11EditorSession& session;
};

class X11EditorSession {
 public:
  // The host's window at that place on the screen, of that kind.
  explicit X11EditorSession(int left = X11ParentWindow::defaultLeft,
                            int top = X11ParentWindow::defaultTop,
                            const X11ParentKind& kind = X11ParentKind());
  ~X11EditorSession();
  X11EditorSession(const X11EditorSession&) = delete;
  X11EditorSession& operator=(const X11EditorSession&) = delete;

  // Empty when the plug-in loaded, the effect was made and the host has
  // its window; else what failed.
  const std::string& problem() const { return failure; }

  HostedEffect& effect() { return *hosted; }
  X11EditorHost& host() { return *editorHost; }

  // Opens the editor and runs the host's loop until the window shows a
  // painted editor that has stopped changing. "" or what went wrong.
  std::string openEditor(X11EditorHost::OpenValue value = X11EditorHost::OpenValue::Zero);
  // Runs the host's loop until the picture has not changed for a while.
  Raster settledPicture();
  // Runs the host's loop until the picture matches outside the masks, or
  // the patience is spent; answers the last picture.
  Raster pictureMatching(const Raster& expected, const std::vector<Rect>& masks);

  // Plays the gesture on the user's thread while this one runs the host's
  // loop; "" when it succeeded, else what it saw instead.
  std::string play(const std::function<bool(EditorUser&)>& gesture);
  // Where a point of the editor's window is on the screen.
  bool screenPoint(int x, int y, int& screenX, int& screenY) const;
  int screen() const { return screenNumber; }

  // What the effect asked of the host, in order, of the codes given.
  std::vector<HostRequest> requests(std::initializer_list<int32_t> codes) const;
  void forgetRequests() { received.clear(); }

 private:
  std::string failure;
  std::unique_ptr<PluginLibrary> library;
  std::unique_ptr<HostedEffect> hosted;
  std::unique_ptr<X11EditorHost> editorHost;
  std::vector<HostRequest> received;
  // The editor window's top-left corner on the screen, for the user's
  // thread, which must not use the host's connection.
  int originX = 0, originY = 0;
  bool originKnown = false;
  int screenNumber = -1;
};

// The requests as "begin 1", "automate 1 0.5042", "end 1".
std::string describe(const std::vector<HostRequest>& requests);
// The value fields, where the pictures hold text.
const std::vector<Rect>& textAreas();
