// The keyboard while a value field is open: the editor's window takes the
// X keyboard focus, so typing reaches the field wherever the pointer is,
// and gives it back where it was when the field closes, so the host has
// its keys again.
#include "editor/editor_layout.h"
#include "host/request_codes.h"
#include "tests/x11/x11_editor_session.h"

#include <gtest/gtest.h>
// After GoogleTest, whose names Xlib's macros (None) would take.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <functional>

namespace {
using namespace editorLayout;

Window focusOf(X11EditorSession& session) {
  Display* display = session.host().window().display();
  XSync(display, False);
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  return focus;
}

TEST(X11PlatformFocus, TypingReachesTheOpenFieldAndTheKeyboardComesBack) {
  struct Case {
    const char* what;
    const char* typed;
    std::function<bool(EditorUser&)> close;
    const char* told;
  } const cases[] = {
      {"closed by Return", "42", [](EditorUser& user) { return user.device().tapKey(XK_Return); },
       "automate 1 0.4200"},
      {"closed by a click elsewhere", "7",
       [](EditorUser& user) { return user.click(5, 205); }, "automate 1 0.0700"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    X11EditorSession session;
    ASSERT_EQ(session.openEditor(), "");
    const Window before = focusOf(session);
    session.forgetRequests();
    const Point field = centreOf(depthField.rect);
    // The pointer leaves the editor's window before typing: the keys go to
    // the focus, not to the window under the pointer.
    EXPECT_EQ(session.play([&](EditorUser& user) {
      const uint32_t automated = user.told(HOST_AUTOMATE);
      return user.click(field.x, field.y) && user.moveTo(-30, -30) && user.device().type(c.typed) &&
             c.close(user) && user.waitFor([&] { return user.told(HOST_AUTOMATE) > automated; });
    }),
              "");
    EXPECT_EQ(describe(session.requests({HOST_AUTOMATE})), c.told);
    EXPECT_EQ(focusOf(session), before) << "the keyboard did not go back where it was";
  }
}

TEST(X11PlatformFocus, WithNoFieldOpenKeysOverTheEditorReachTheHostsWindow) {
  X11EditorSession session;
  ASSERT_EQ(session.openEditor(), "");
  // A client of its own listens to the host's window, as the host's
  // toolkit would for its shortcuts.
  Display* listener = XOpenDisplay(nullptr);
  ASSERT_NE(listener, nullptr);
  XSelectInput(listener, session.host().window().window(), KeyPressMask);
  XSync(listener, False);
  const Point nowhere(5, 205);  // over the editor, where no control is
  EXPECT_EQ(session.play([&](EditorUser& user) {
    return user.moveTo(nowhere.x, nowhere.y) && user.device().tapKey(XK_space);
  }),
            "");
  session.host().runFor(100);
  XSync(listener, False);
  XEvent event;
  const bool heard = XCheckTypedWindowEvent(listener, session.host().window().window(), KeyPress, &event);
  EXPECT_TRUE(heard) << "the editor's window kept the key";
  XCloseDisplay(listener);
}

}  // namespace
