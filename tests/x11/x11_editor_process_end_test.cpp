// The Linux plug-in's editors at the ends of a process: a host that exits
// with editors open, one that unloads the library under them, and a host
// whose forked child only exits. Each end runs in a child process, whose
// exit status tells whether it kept to its memory (the sanitizers and
// valgrind end it with status 1 when it did not) and did what it should.
#include "editor/editor_layout.h"
#include "host/request_codes.h"
#include "tests/x11/x11_editor_session.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {
using namespace editorLayout;

constexpr int editorsOpen = 4;
// A child's own status when what it checked was wrong; 1 is the
// sanitizers' and valgrind's.
constexpr int childSawAFault = 3;

// Runs the scenario in a child process and answers its exit status, or
// -1 when it did not exit by itself.
int statusOfChild(const std::function<void()>& scenario) {
  const pid_t child = fork();
  if (child == 0) {
    scenario();
    _exit(0);  // a scenario ends the process itself
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A host of its own for each editor, as X11EditorSession has, but whose
// parts the scenario may leave alive when the library goes.
struct OpenEditors {
  std::vector<std::unique_ptr<PluginLibrary>> libraries;
  std::vector<std::unique_ptr<HostedEffect>> effects;
  std::vector<std::unique_ptr<X11EditorHost>> hosts;

  bool open(int count) {
    const char* path = std::getenv("TREMBIX_X11_PLUGIN");
    std::string error;
    for (int i = 0; i < count; ++i) {
      libraries.push_back(PluginLibrary::open(path ? path : "", error));
      if (!libraries.back()) return false;
      effects.push_back(HostedEffect::create(libraries.back()->entry(), error));
      if (!effects.back()) return false;
      HostedEffect* effect = effects.back().get();
      hosts.push_back(X11EditorHost::create(
          [effect](int32_t code, int32_t index, intptr_t value, void* ptr, float opt) {
            return effect->dispatch(code, index, value, ptr, opt);
          },
          "Trembix2", error, 40 + i * (editorWidth + 20), 40));
      if (!hosts.back() || hosts.back()->openEditor() != 1) return false;
      hosts.back()->runFor(200);
    }
    return true;
  }
};

// Where a host whose own objects outlive the library's keeps its editors:
// they close in an exit handler that runs after the library's.
OpenEditors* closedByTheHostsExitHandler = nullptr;

// Each editor closed, then its effect, as a host's objects do when they
// are destroyed (the hosted effects themselves are kept: this test host's
// own records of them may be gone by now).
void closeTheHostsEditors() {
  if (!closedByTheHostsExitHandler) return;
  OpenEditors& editors = *closedByTheHostsExitHandler;
  for (auto& host : editors.hosts) host->closeEditor();
  for (auto& effect : editors.effects) effect->dispatch(REQ_CLOSE);
  editors.hosts.clear();
}

TEST(X11EditorProcessEnd, EditorsStillOpenAtTheEnd) {
  struct Case {
    const char* what;
    bool hostClosesAtExit;  // registered before the library is loaded
    std::function<void(OpenEditors&)> end;
  } const cases[] = {
      {"exit()", false, [](OpenEditors&) { std::exit(0); }},
      {"exit(), the host closing its editors and effects after the library's end", true,
       [](OpenEditors& editors) {
         // Made before the library's end is due, and never destroyed by
         // the exit itself: the handler's to close.
         OpenEditors& kept = *new OpenEditors;
         std::swap(kept.libraries, editors.libraries);
         std::swap(kept.effects, editors.effects);
         std::swap(kept.hosts, editors.hosts);
         closedByTheHostsExitHandler = &kept;
         std::exit(0);
       }},
      {"dlclose", false,
       [](OpenEditors& editors) {
         // The host unloads the library without closing anything: what
         // it still holds must not call into the library again, so it is
         // kept (where valgrind sees it) and never destroyed.
         static OpenEditors kept;
         kept.effects.swap(editors.effects);
         kept.hosts.swap(editors.hosts);
         editors.libraries.clear();
         // The editors' windows went with the library, and the hosts'
         // windows are theirs still.
         for (auto& host : kept.hosts)
           if (host->editorWindowCount() != 0 || !host->window().pumpEvents()) _exit(childSawAFault);
         _exit(0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(statusOfChild([&] {
                if (c.hostClosesAtExit) std::atexit(closeTheHostsEditors);
                OpenEditors editors;
                if (!editors.open(editorsOpen)) _exit(childSawAFault);
                c.end(editors);
              }),
              0);
  }
}

TEST(X11EditorProcessEnd, AForkedChildThatExitsLeavesTheParentsEditorAlone) {
  X11EditorSession session;
  ASSERT_EQ(session.openEditor(), "");
  EXPECT_EQ(statusOfChild([] { std::exit(0); }), 0);

  // Seen from the host's own connection, the editor's window is still
  // there, and the editor's connection still takes the user's clicks and
  // draws.
  session.host().runFor(200);
  EXPECT_EQ(session.host().editorWindowCount(), 1);
  session.forgetRequests();
  EXPECT_EQ(session.play([](EditorUser& user) {
    const Point p = centreOf(shapeButtons[4].rect);
    const uint32_t automated = user.told(HOST_AUTOMATE);
    return user.click(p.x, p.y) && user.waitFor([&] { return user.told(HOST_AUTOMATE) > automated; });
  }),
            "");
  EXPECT_EQ(describe(session.requests({HOST_AUTOMATE})), "automate 0 1.0000");
  session.host().closeEditor();
  EXPECT_EQ(session.host().editorWindowCount(), 0);
}

}  // namespace
