// How Down and Up move over the note menu's entries from the keyboard
// (Down, Return and Escape themselves are in the editor's input tests):
// past a separator, and from nothing lit to the last entry.
#include "editor/editor_layout.h"
#include "host/request_codes.h"
#include "tests/x11/x11_editor_session.h"

#include <gtest/gtest.h>
// After GoogleTest, whose names Xlib's macros (None) would take.
#include <X11/keysym.h>

#include <algorithm>
#include <vector>

namespace {
using namespace editorLayout;

TEST(X11PlatformMenu, TheKeysPassSeparatorsAndUpLightsTheLastEntry) {
  struct Case {
    const char* what;
    std::vector<XKeySymbol> keys;
    const char* told;
  } const cases[] = {
      // With nothing lit, Down lights the first entry and Up the last; a
      // separator follows the sixth, then "1/1 T" (Speed 6/17).
      {"Down seven times passes the separator", {XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return},
       "automate 3 0.3529"},
      {"Up, Return", {XK_Up, XK_Return}, "automate 3 1.0000"},
  };
  X11EditorSession session;
  ASSERT_EQ(session.openEditor(), "");
  ASSERT_GT(session.effect().getParameter(PARAM_SYNC), 0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    session.effect().setParameter(PARAM_SPEED, 0.5f);
    session.settledPicture();
    session.forgetRequests();
    EXPECT_EQ(session.play([&c](EditorUser& user) {
      const Point field = centreOf(speedField.rect);
      const XWindowId menu = user.openMenuAt(field.x, field.y);
      if (!menu) return false;
      for (XKeySymbol key : c.keys)
        if (!user.device().tapKey(key)) return false;
      return user.awaitMenuClosed(menu);
    }),
              "");
    session.host().runFor(100);
    EXPECT_EQ(describe(session.requests({HOST_AUTOMATE})), c.told);
  }
}

}  // namespace
