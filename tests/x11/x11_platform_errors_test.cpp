// The display layer's X errors stay its own. Xlib's handlers are process
// wide and a host has its own: the editor's failing requests (its window
// destroyed under it) and the loss of its connection (the server drops
// the client) must neither reach the host's handlers nor end the host,
// and the host's handlers must still be in place afterwards.
#include "effect/parameters.h"
#include "tests/x11/x11_editor_session.h"

#include <gtest/gtest.h>
// After GoogleTest, whose names Xlib's macros (None) would take.
#include <X11/Xlib.h>

#include <functional>

namespace {

int hostErrors = 0;
int hostIOErrors = 0;

int countHostError(Display*, XErrorEvent*) {
  ++hostErrors;
  return 0;
}

int countHostIOError(Display*) {
  ++hostIOErrors;
  return 0;
}

// The editor's own window inside the host's, or 0.
Window editorWindowIn(X11ParentWindow& parent) {
  Window root = 0, above = 0, found = 0;
  Window* children = nullptr;
  unsigned count = 0;
  XSync(parent.display(), False);
  if (XQueryTree(parent.display(), parent.window(), &root, &above, &children, &count) && count > 0)
    found = children[0];
  if (children) XFree(children);
  return found;
}

TEST(X11PlatformErrors, TheHostsHandlersStayAndHearNothingOfTheEditors) {
  struct Case {
    const char* what;
    std::function<void(X11EditorSession&)> breakIt;
  } const cases[] = {
      {"the host destroys its window before closing the editor",
       [](X11EditorSession& s) { s.host().window().destroy(); }},
      {"the server drops the editor's connection",
       [](X11EditorSession& s) {
         Window editor = editorWindowIn(s.host().window());
         ASSERT_NE(editor, 0u);
         XKillClient(s.host().window().display(), editor);
         XSync(s.host().window().display(), False);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hostErrors = hostIOErrors = 0;
    XErrorHandler before = XSetErrorHandler(countHostError);
    XIOErrorHandler beforeIO = XSetIOErrorHandler(countHostIOError);
    {
      X11EditorSession session;
      ASSERT_EQ(session.problem(), "");
      ASSERT_EQ(session.openEditor(), "");
      c.breakIt(session);
      // The editor goes on drawing changes into the window that is gone,
      // and is closed at last.
      for (float depth : {0.25f, 0.75f, 0.5f}) {
        session.effect().setParameter(PARAM_DEPTH, depth);
        session.host().runFor(100);
      }
      session.host().closeEditor();
      EXPECT_EQ(session.effect().getParameter(PARAM_DEPTH), 0.5f);
    }
    EXPECT_EQ(hostErrors, 0);
    EXPECT_EQ(hostIOErrors, 0);
    EXPECT_EQ(XSetIOErrorHandler(beforeIO), countHostIOError);
    EXPECT_EQ(XSetErrorHandler(before), countHostError);
  }
  // The library still shows editors afterwards.
  X11EditorSession next;
  ASSERT_EQ(next.openEditor(), "");
  EXPECT_EQ(next.host().editorWindowCount(), 1);
}

}  // namespace
