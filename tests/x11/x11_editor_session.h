// One instance of the Linux plug-in (the Trembix2.so named by
// TREMBIX_X11_PLUGIN) as a Linux host has it: loaded through its exported
// main, every request it makes of the host recorded, its editor in the
// test host's X11 window, and a user at that window through XTest.
#pragma once

#include "tests/support/editor_lifetimes.h"
#include "tests/support/image_difference.h"
#include "tools/image/raster.h"
#include "tools/plxhost/hosting/hosted_effect.h"
#include "tools/plxhost/loader/plugin_library.h"
#include "tools/x11host/x11_editor_host.h"
#include "tools/x11host/xtest_input.h"
#include "tools/x11host/xtest_user.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Long enough for the slowest start under the sanitizers or valgrind.
constexpr int patienceMs = 20000;

// The user's hand on a thread of its own while the host's thread runs its
// loop (and sits in the editor's drag and menu loops).
using EditorUser = XTestHand;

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
  // The user at the editor, through XTest.
  XTestInput& user() { return *input; }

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

  // What the effect asked of the host, in order, of the codes given.
  std::vector<HostRequest> requests(std::initializer_list<int32_t> codes) const;
  void forgetRequests() { received.clear(); }

 private:
  std::string failure;
  std::unique_ptr<PluginLibrary> library;
  std::unique_ptr<HostedEffect> hosted;
  std::unique_ptr<X11EditorHost> editorHost;
  std::unique_ptr<XTestInput> input;
  std::vector<HostRequest> received;
};

// The session as the editor's scenarios have a host: the editor open in
// its window, the user at it, and what the host was told.
class X11Editor : public EditorLifetimeHost {
 public:
  explicit X11Editor(int left = X11ParentWindow::defaultLeft, int top = X11ParentWindow::defaultTop,
                     X11EditorHost::OpenValue value = X11EditorHost::OpenValue::Zero)
      : session(left, top), openValue(value) {}

  UserInput& user() override { return session.user(); }
  std::vector<std::string> told() override;
  void forgetTold() override { session.forgetRequests(); }
  float parameter(int32_t index) override { return session.effect().getParameter(index); }
  Raster settledPicture() override { return session.settledPicture(); }
  // An X server's wheel is buttons, with no answer for the host to hear.
  std::string turnWheel(Point at, int notches, bool overAControl) override;
  // The stand-in's edit field is no X window: the typing follows the click
  // as a user's does.
  std::string awaitEditField() override { return ""; }
  std::optional<bool> editFieldOpen() override { return std::nullopt; }

  std::string openEditor() override;
  void closeEditor() override { session.host().closeEditor(); }
  intptr_t closeEffect() override { return session.effect().close(); }
  void destroyWindow() override { session.host().window().destroy(); }
  std::string openInAnotherWindow() override;
  int editorWindows(bool inAnotherWindow) override;
  void runFor(int ms) override { session.host().runFor(ms); }
  void setParameter(int32_t index, float value) override { session.effect().setParameter(index, value); }
  void sendIdle() override { session.effect().editorIdle(); }
  bool hostWindowAnswers() override;

  X11EditorSession session;

 private:
  const X11EditorHost::OpenValue openValue;
  std::unique_ptr<X11ParentWindow> anotherWindow;
};

// The requests as "begin 1", "automate 1 0.5042", "end 1".
std::string describe(const std::vector<HostRequest>& requests);
// The value fields, where the pictures hold text.
const std::vector<Rect>& textAreas();
