// The Linux plug-in's editor over its life in a host's X11 window: opened
// and closed again and again, two instances open at once, a host that
// destroys its window before it closes the editor, and hosts without a
// display, where the open request answers 0 and hosts show their own
// controls instead.
#include "editor/editor_layout.h"
#include "host/editor_rect.h"
#include "host/request_codes.h"
#include "tests/x11/x11_editor_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
using namespace editorLayout;

// The fresh effect's shape is the rising ramp; a click on the triangle
// makes WaveForm 1.
bool clickTriangle(EditorUser& user) {
  const Point p = centreOf(shapeButtons[4].rect);
  const uint32_t automated = user.told(HOST_AUTOMATE);
  return user.click(p.x, p.y) && user.waitFor([&] { return user.told(HOST_AUTOMATE) > automated; });
}

// Sets an environment variable, or removes it for a null value, until the
// end of the scope.
class EnvironmentChange {
 public:
  EnvironmentChange(const char* name, const char* value) : name(name) {
    const char* old = std::getenv(name);
    hadValue = old != nullptr;
    if (old) oldValue = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvironmentChange() {
    if (hadValue) setenv(name, oldValue.c_str(), 1);
    else unsetenv(name);
  }

 private:
  const char* name;
  bool hadValue = false;
  std::string oldValue;
};
}  // namespace

TEST(X11EditorLifetime, OpenedAndClosedAgainAndAgain) {
  // Hosts pass 0 or their own Display* beside the window; the editor opens
  // a connection of its own either way.
  for (X11EditorHost::OpenValue value :
       {X11EditorHost::OpenValue::Zero, X11EditorHost::OpenValue::HostDisplay}) {
    SCOPED_TRACE(value == X11EditorHost::OpenValue::Zero ? "value 0" : "value the host's Display*");
    X11EditorSession session;
    ASSERT_EQ(session.problem(), "");
    for (int cycle = 0; cycle < 4; ++cycle) {
      SCOPED_TRACE(testing::Message() << "cycle " << cycle);
      ASSERT_EQ(session.openEditor(value), "");
      EXPECT_EQ(session.host().editorWindowCount(), 1);
      session.host().closeEditor();
      EXPECT_EQ(session.host().editorWindowCount(), 0) << "the editor's window outlived close";
    }
    // Still the user's after all that.
    ASSERT_EQ(session.openEditor(value), "");
    session.forgetRequests();
    EXPECT_EQ(session.play(clickTriangle), "");
    EXPECT_EQ(describe(session.requests({HOST_AUTOMATE})), "automate 0 1.0000");
  }
}

TEST(X11EditorLifetime, TwoInstancesOpenAtOnceEachTakeTheirOwnInput) {
  X11EditorSession first(40, 40), second(40 + editorWidth + 40, 40);
  ASSERT_EQ(first.openEditor(), "");
  ASSERT_EQ(second.openEditor(), "");
  const Raster secondBefore = second.settledPicture();
  first.forgetRequests();
  second.forgetRequests();

  // The second host keeps running its loop while the first has the user.
  EXPECT_EQ(first.play(clickTriangle), "");
  second.host().runFor(200);
  EXPECT_EQ(describe(first.requests({HOST_AUTOMATE})), "automate 0 1.0000");
  EXPECT_EQ(describe(second.requests({HOST_AUTOMATE})), "(none)");
  EXPECT_EQ(second.effect().getParameter(PARAM_WAVEFORM), 0.5f);
  const ImageDifference untouched = differenceOf(second.settledPicture(), secondBefore);
  EXPECT_EQ(untouched.count, 0u) << untouched.describe();

  EXPECT_EQ(second.play(clickTriangle), "");
  EXPECT_EQ(describe(second.requests({HOST_AUTOMATE})), "automate 0 1.0000");
  EXPECT_EQ(describe(first.requests({HOST_AUTOMATE})), "automate 0 1.0000");

  // Closing one leaves the other working.
  first.host().closeEditor();
  second.forgetRequests();
  EXPECT_EQ(second.play([](EditorUser& user) {
    const Point p = centreOf(shapeButtons[2].rect);
    const uint32_t automated = user.told(HOST_AUTOMATE);
    return user.click(p.x, p.y) && user.waitFor([&] { return user.told(HOST_AUTOMATE) > automated; });
  }),
            "");
  EXPECT_EQ(describe(second.requests({HOST_AUTOMATE})), "automate 0 0.5000");
}

TEST(X11EditorLifetime, AHostThatDestroysItsWindowBeforeClosingTheEditor) {
  {
    X11EditorSession session;
    ASSERT_EQ(session.openEditor(), "");
    session.host().window().destroy();
    // The editor's window went with the host's; its idles and its close
    // must cope, and nothing may end the host.
    session.host().runFor(300);
    session.host().closeEditor();
    session.effect().setParameter(PARAM_DEPTH, 0.25f);
    EXPECT_EQ(session.effect().getParameter(PARAM_DEPTH), 0.25f);
  }
  // The library still opens editors afterwards.
  X11EditorSession next;
  ASSERT_EQ(next.openEditor(), "");
  EXPECT_EQ(next.play(clickTriangle), "");
}

TEST(X11EditorLifetime, WithoutADisplayTheOpenRequestAnswersZero) {
  struct Case {
    const char* what;
    const char* display;  // DISPLAY while the editor opens; null: unset
    bool deadParent;
  } cases[] = {
      {"DISPLAY unset", nullptr, false},
      {"DISPLAY naming no server", ":65000", false},
      {"a parent window that no longer exists", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    X11EditorSession session;
    ASSERT_EQ(session.problem(), "");
    if (c.deadParent) session.host().window().destroy();
    {
      EnvironmentChange display("DISPLAY", c.deadParent ? std::getenv("DISPLAY") : c.display);
      EXPECT_EQ(session.host().openEditor(), 0);
      // The size is still there for a host that asks.
      EditorRect* rect = nullptr;
      EXPECT_EQ(session.effect().editorRect(&rect), 1);
      ASSERT_NE(rect, nullptr);
      EXPECT_EQ(rect->right - rect->left, editorWidth);
      EXPECT_EQ(rect->bottom - rect->top, editorHeight);
      // The idles a host sends all the same do nothing harmful.
      session.effect().editorIdle();
      session.effect().editorClose();
    }
    if (!c.deadParent) {
      // With the display back, the same effect opens its editor.
      EXPECT_EQ(session.openEditor(), "");
    }
  }
}
