// No loop of the editor's waits for something that may never come: a drag
// whose release goes elsewhere or never comes, whose window another client
// unmaps or destroys, or whose connection the server drops, ends, and so
// does the host's call it runs in; a menu the server will not give the
// pointer closes at once, choosing nothing. Every case runs under the
// session's bound on the host's loop, which fails the test if the call
// does not return. An open value field, which waits for keys, closes when
// they can no longer come.
#include "editor/editor_layout.h"
#include "host/request_codes.h"
#include "tests/x11/host_call_watchdog.h"
#include "tests/x11/x11_editor_session.h"

#include <gtest/gtest.h>
// After GoogleTest, whose names Xlib's macros (None) would take.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <functional>
#include <string>
#include <thread>

namespace {
using namespace editorLayout;

// Another application at the display, or the window manager: a connection
// of its own, which does to the host's windows what such clients do.
class OtherClient {
 public:
  OtherClient() : display(XOpenDisplay(nullptr)) {}
  ~OtherClient() {
    if (display) XCloseDisplay(display);
  }
  OtherClient(const OtherClient&) = delete;
  OtherClient& operator=(const OtherClient&) = delete;
  bool connected() const { return display != nullptr; }

  void unmap(Window w) { done(XUnmapWindow(display, w)); }
  void map(Window w) { done(XMapWindow(display, w)); }
  void destroy(Window w) { done(XDestroyWindow(display, w)); }
  // The server drops the client that made the window.
  void killOwnerOf(Window w) { done(XKillClient(display, w)); }
  // An active grab of the pointer, as a screenshot tool or a window
  // manager's move takes one; answers whether the server gave it.
  bool grabPointer() {
    const bool granted = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask,
                                      GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime) == GrabSuccess;
    XSync(display, False);
    return granted;
  }
  void ungrabPointer() { done(XUngrabPointer(display, CurrentTime)); }
  // The keyboard to the root, as when the user clicks into another
  // application.
  void takeKeyboard() { done(XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime)); }

  // The editor's own window inside the host's, or 0.
  Window firstChildOf(Window w) {
    Window root = 0, above = 0, found = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, w, &root, &above, &children, &count) && count > 0) found = children[0];
    if (children) XFree(children);
    return found;
  }

 private:
  void done(int) { XSync(display, False); }
  Display* display;
};

// Errors of the other client's requests on windows that went meanwhile
// are expected here; Xlib's default handler would end the test program.
// Ignored for as long as this lives, however the test ends.
class IgnoredXErrors {
 public:
  IgnoredXErrors() : before(XSetErrorHandler(ignore)) {}
  ~IgnoredXErrors() { XSetErrorHandler(before); }
  IgnoredXErrors(const IgnoredXErrors&) = delete;
  IgnoredXErrors& operator=(const IgnoredXErrors&) = delete;

 private:
  static int ignore(Display*, XErrorEvent*) { return 0; }
  XErrorHandler before;
};

// What another client does to the editor's windows while one of the
// editor's loops waits.
using WindowCause = std::function<void(OtherClient&, Window host, Window editor)>;
const WindowCause unmapHost = [](OtherClient& other, Window host, Window) { other.unmap(host); };
const WindowCause destroyHost = [](OtherClient& other, Window host, Window) { other.destroy(host); };
const WindowCause dropEditorsConnection = [](OtherClient& other, Window, Window editor) {
  other.killOwnerOf(editor);
};

struct NamedCause {
  const char* what;
  WindowCause cause;
};

bool pressAndDrag(EditorUser& user, Point from, Point to) {
  const uint32_t begun = user.told(HOST_BEGIN_EDIT), automated = user.told(HOST_AUTOMATE);
  if (!user.moveTo(from.x, from.y)) return false;
  user.rest(40);
  user.device().press(XTestUser::Left);
  if (!user.waitFor([&] { return user.told(HOST_BEGIN_EDIT) > begun; })) {
    user.failure = "the press began no edit";
    return false;
  }
  for (int i = 1; i <= 4; ++i) {
    user.moveTo(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
    user.rest(15);
  }
  if (!user.waitFor([&] { return user.told(HOST_AUTOMATE) > automated; })) {
    user.failure = "the drag told the host no value";
    return false;
  }
  return true;
}

TEST(X11PlatformLoopsEnd, ADragEndsWhateverBecomesOfItsReleaseWindowOrConnection) {
  using Cause = std::function<void(XTestUser&, OtherClient&, Window host, Window editor)>;
  const Cause releaseWhileHidden = [](XTestUser& hand, OtherClient& other, Window host, Window) {
    // The host's window unmapped by another client (a workspace switch):
    // the release goes to the window beneath, and the window comes back.
    other.unmap(host);
    hand.release(XTestUser::Left);
    other.map(host);
  };
  const auto byOther = [](const WindowCause& cause) -> Cause {
    return [cause](XTestUser&, OtherClient& other, Window host, Window editor) {
      cause(other, host, editor);
    };
  };
  const Point knobTop(depthKnob.rect.left + 16, depthKnob.rect.top + 1),
      knobLeft(depthKnob.rect.left + 1, depthKnob.rect.top + 16);
  const Point faderHigh(mixFader.rect.left + 13, mixFader.rect.top + 30),
      faderLow(mixFader.rect.left + 13, mixFader.rect.top + 90);
  const Point waveLeft(waveDisplay.rect.left + 10, waveDisplay.rect.top + 10),
      waveRight(waveDisplay.rect.right - 10, waveDisplay.rect.bottom - 10);
  struct Case {
    const char* what;
    Point from, to;
    Cause cause;
  } const cases[] = {
      {"the knob's release goes to another window", knobTop, knobLeft, releaseWhileHidden},
      {"the fader's release goes to another window", faderHigh, faderLow, releaseWhileHidden},
      {"the wave display's release goes to another window", waveLeft, waveRight, releaseWhileHidden},
      {"the host's window is unmapped with the button held", knobTop, knobLeft, byOther(unmapHost)},
      {"the host's window is destroyed with the button held", knobTop, knobLeft, byOther(destroyHost)},
      {"the editor's connection is dropped with the button held", knobTop, knobLeft,
       byOther(dropEditorsConnection)},
  };
  const IgnoredXErrors ignored;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    X11EditorSession session;
    ASSERT_EQ(session.openEditor(), "");
    const Window host = session.host().window().window();
    session.forgetRequests();
    EXPECT_EQ(session.play([&](EditorUser& user) {
      OtherClient other;
      if (!other.connected()) return false;
      const Window editor = other.firstChildOf(host);
      if (!editor || !pressAndDrag(user, c.from, c.to)) return false;
      const uint32_t ended = user.told(HOST_END_EDIT);
      c.cause(user.device(), other, host, editor);
      const bool over = user.waitFor([&] { return user.told(HOST_END_EDIT) > ended; });
      // The hand lets go, and the window comes back, whatever the case.
      user.device().release(XTestUser::Left);
      other.map(host);
      if (!over) user.failure = "the drag did not end";
      return over;
    }),
              "");
    const std::vector<HostRequest> edits = session.requests({HOST_BEGIN_EDIT, HOST_END_EDIT});
    ASSERT_FALSE(edits.empty());
    EXPECT_EQ(edits.front().code, HOST_BEGIN_EDIT) << describe(edits);
    EXPECT_EQ(edits.back().code, HOST_END_EDIT) << describe(edits);
    session.host().closeEditor();
  }
}

TEST(X11PlatformLoopsEnd, AnOpenFieldClosesWhenItsKeysCanNoLongerCome) {
  const NamedCause cases[] = {
      {"the host's window unmapped by another client", unmapHost},
      {"another application given the keyboard", [](OtherClient& other, Window, Window) { other.takeKeyboard(); }},
      {"the editor's connection dropped", dropEditorsConnection},
  };
  const IgnoredXErrors ignored;
  for (const NamedCause& c : cases) {
    SCOPED_TRACE(c.what);
    X11EditorSession session;
    ASSERT_EQ(session.openEditor(), "");
    const Window host = session.host().window().window();
    session.forgetRequests();
    const Point field = centreOf(depthField.rect);
    Window editor = 0;
    EXPECT_EQ(session.play([&](EditorUser& user) {
      OtherClient other;
      if (!other.connected() || !(editor = other.firstChildOf(host))) return false;
      if (!user.click(field.x, field.y) || !user.device().type("42")) return false;
      // The keys reach the field before anything happens to it.
      user.rest(200);
      const uint32_t automated = user.told(HOST_AUTOMATE);
      c.cause(other, host, editor);
      const bool closed = user.waitFor([&] { return user.told(HOST_AUTOMATE) > automated; });
      other.map(host);
      if (!closed) user.failure = "the field stayed open";
      return closed;
    }),
              "");
    // The text typed so far was taken, as when the focus goes elsewhere.
    EXPECT_EQ(describe(session.requests({HOST_AUTOMATE})), "automate 1 0.4200");
    XSync(session.host().window().display(), False);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(session.host().window().display(), &focus, &revert);
    EXPECT_NE(focus, editor) << "the editor's window kept the keyboard";
    session.host().closeEditor();
  }
}

TEST(X11PlatformLoopsEnd, AnOpenMenuClosesChoosingNothingWhenItsEditorsWindowGoes) {
  const NamedCause cases[] = {
      {"the host's window unmapped by another client", unmapHost},
      {"the host's window destroyed by another client", destroyHost},
      {"the editor's connection dropped", dropEditorsConnection},
  };
  const IgnoredXErrors ignored;
  for (const NamedCause& c : cases) {
    SCOPED_TRACE(c.what);
    X11EditorSession session;
    ASSERT_EQ(session.openEditor(), "");
    ASSERT_GT(session.effect().getParameter(PARAM_SYNC), 0.5f);
    const Window host = session.host().window().window();
    session.forgetRequests();
    const Point field = centreOf(speedField.rect);
    EXPECT_EQ(session.play([&](EditorUser& user) {
      OtherClient other;
      Window editor = 0;
      if (!other.connected() || !(editor = other.firstChildOf(host))) return false;
      const XWindowId menu = user.openMenuAt(field.x, field.y);
      if (!menu) return false;
      c.cause(other, host, editor);
      // The menu's window goes as its loop ends (or with the connection);
      // that the host's call returns, the session's bound holds.
      const bool closed = user.awaitMenuClosed(menu);
      other.map(host);
      return closed;
    }),
              "");
    EXPECT_EQ(describe(session.requests({HOST_AUTOMATE})), "(none)");
    session.host().closeEditor();
  }
}

TEST(X11PlatformLoopsEnd, AMenuTheServerGivesNoPointerClosesAtOnceChoosingNothing) {
  X11EditorSession session;
  ASSERT_EQ(session.openEditor(), "");
  ASSERT_GT(session.effect().getParameter(PARAM_SYNC), 0.5f);
  const Point field = centreOf(speedField.rect);
  int x = 0, y = 0;
  ASSERT_TRUE(session.host().window().screenPoint(field.x, field.y, x, y));
  session.forgetRequests();

  // The user clicks on the note field while the host is busy elsewhere;
  // before the host comes back to its loop another client has taken the
  // pointer, so the menu the click opens cannot have it.
  std::thread([x, y] {
    std::string error;
    std::unique_ptr<XTestUser> hand = XTestUser::connect(error);
    if (!hand) return;
    hand->moveTo(x, y);
    hand->click(XTestUser::Left);
  }).join();
  OtherClient other;
  ASSERT_TRUE(other.connected());
  ASSERT_TRUE(other.grabPointer());
  {
    HostCallWatchdog bound(std::chrono::milliseconds(4 * patienceMs), "the host's loop with the pointer held elsewhere");
    session.host().runFor(1000);
  }
  EXPECT_EQ(describe(session.requests({HOST_AUTOMATE})), "(none)");
  std::string error;
  std::unique_ptr<XTestUser> look = XTestUser::connect(error);
  ASSERT_TRUE(look) << error;
  EXPECT_TRUE(look->popupWindows().empty()) << "a menu stayed open";
  other.ungrabPointer();

  // With the pointer free again, the menu opens and works.
  EXPECT_EQ(session.play([&](EditorUser& user) {
    const XWindowId menu = user.openMenuAt(field.x, field.y);
    if (!menu) return false;
    user.device().tapKey(XK_Escape);
    return user.waitFor([&] { return user.device().popupWindows().empty(); });
  }),
            "");
}

}  // namespace
