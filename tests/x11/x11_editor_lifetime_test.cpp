// The Linux plug-in's editor over its life in a host's X11 window: the
// lifetime scenarios, with the open request's value 0 and the host's
// Display* (hosts differ there; the editor opens a connection of its own
// either way), what an editor could leave behind in the process (open
// files, the server's top-level windows), and hosts without a display,
// where the open request answers 0 and hosts show their own controls
// instead.
#include "editor/editor_layout.h"
#include "host/editor_rect.h"
#include "tests/support/editor_lifetimes.h"
#include "tests/x11/x11_editor_session.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dirent.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

namespace {
using namespace editorLayout;

int openFiles() {
  DIR* folder = opendir("/proc/self/fd");
  if (!folder) return -1;
  int count = 0;
  while (dirent* entry = readdir(folder))
    if (entry->d_name[0] != '.') ++count;
  closedir(folder);
  return count - 1;  // the folder's own
}

int topLevelWindows() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return -1;
  Window root = 0, above = 0;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &above, &children, &count);
  if (children) XFree(children);
  XCloseDisplay(display);
  return static_cast<int>(count);
}

class X11Lifetimes : public EditorLifetimePlatform {
 public:
  explicit X11Lifetimes(X11EditorHost::OpenValue value) : value(value) {}

  std::unique_ptr<EditorLifetimeHost> newHost(int place) override {
    return std::make_unique<X11Editor>(X11ParentWindow::defaultLeft + place * (editorWidth + 40),
                                       X11ParentWindow::defaultTop, value);
  }
  // Each opening waits for a settled picture, also under valgrind.
  int openCloseCycles() const override { return 4; }
  std::string held() override {
    const int files = openFiles(), windows = topLevelWindows();
    EXPECT_GT(files, 0) << "no /proc/self/fd to count open files in";
    EXPECT_GT(windows, 0) << "no display to count top-level windows on";
    return "open files " + std::to_string(files) + ", top-level windows " + std::to_string(windows);
  }
  // An X display shows nothing of an editor but its windows.
  void expectOpen(EditorLifetimeHost&, bool) override {}
  // X11 hosts send nothing of their own.
  void sendAfterWindowGone(EditorLifetimeHost&) override {}

 private:
  const X11EditorHost::OpenValue value;
};

using LifetimeWithValue = std::tuple<EditorLifetime, X11EditorHost::OpenValue>;

class X11EditorLifetime : public ::testing::TestWithParam<LifetimeWithValue> {};

TEST_P(X11EditorLifetime, Scenario) {
  X11Lifetimes platform(std::get<1>(GetParam()));
  std::get<0>(GetParam()).play(platform);
}

INSTANTIATE_TEST_SUITE_P(
    Editor, X11EditorLifetime,
    ::testing::Combine(::testing::ValuesIn(editorLifetimesOn(OnX11)),
                       ::testing::Values(X11EditorHost::OpenValue::Zero, X11EditorHost::OpenValue::HostDisplay)),
    [](const testing::TestParamInfo<LifetimeWithValue>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == X11EditorHost::OpenValue::Zero ? "_Value0" : "_HostDisplay");
    });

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
