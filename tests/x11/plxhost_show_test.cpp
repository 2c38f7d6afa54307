// plxhost editor --show as a user runs it: the Linux plug-in's editor in a
// window on the display, a click in it printed as the host receives it,
// and the end when the window is closed; without a display it says so.
#include "editor/editor_layout.h"
#include "tools/x11host/xtest_user.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
constexpr auto patience = std::chrono::seconds(30);

// plxhost (named by PLXHOST) running with its standard output and error
// read as they come.
class RunningPlxhost {
 public:
  RunningPlxhost(const std::vector<std::string>& arguments, const char* display) {
    const char* program = std::getenv("PLXHOST");
    if (!program) return;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(out[1], 1);
      dup2(err[1], 2);
      close(out[0]);
      close(err[0]);
      if (display) setenv("DISPLAY", display, 1);
      else unsetenv("DISPLAY");
      std::vector<char*> argv{const_cast<char*>(program)};
      for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program, argv.data());
      _exit(127);
    }
    close(out[1]);
    close(err[1]);
    outFd = out[0];
    errFd = err[0];
  }
  ~RunningPlxhost() {
    if (pid > 0 && status == -2) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (outFd >= 0) close(outFd);
    if (errFd >= 0) close(errFd);
  }

  bool started() const { return pid > 0; }
  // Reads until standard output holds the text, or the program ends, or
  // the patience is spent.
  bool waitForOutput(const std::string& text) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (out.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() >= end || !readSome(100)) return false;
    }
    return true;
  }
  // The exit status, after reading everything it wrote.
  int finish() {
    while (readSome(100)) {
    }
    int raw = 0;
    if (waitpid(pid, &raw, 0) == pid) status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return status;
  }

  std::string out, err;

 private:
  // False once both outputs are closed.
  bool readSome(int timeoutMs) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    if (outFd < 0 && errFd < 0) return false;
    if (poll(fds, 2, timeoutMs) < 0) return false;
    for (int i = 0; i < 2; ++i) {
      int& fd = i == 0 ? outFd : errFd;
      if (fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fd);
        fd = -1;
      } else {
        (i == 0 ? out : err).append(buffer, static_cast<size_t>(n));
      }
    }
    return outFd >= 0 || errFd >= 0;
  }

  pid_t pid = -1;
  int outFd = -1, errFd = -1;
  int status = -2;  // not yet ended
};

const char* plugin() {
  const char* path = std::getenv("TREMBIX_X11_PLUGIN");
  return path ? path : "";
}
}  // namespace

TEST(PlxhostShow, WithoutADisplayItSaysWhichAndFails) {
  struct Case {
    const char* display;
    const char* said;
  } cases[] = {
      {nullptr, "no display to show the editor on: DISPLAY is not set"},
      {":65000", "cannot connect to the display ':65000' named by DISPLAY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display ? c.display : "DISPLAY unset");
    RunningPlxhost run({"editor", "--show", "--plugin", plugin()}, c.display);
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.finish(), 1);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(PlxhostShow, PrintsWhatTheEditorReportsUntilTheWindowIsClosed) {
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "the test runs on a display";
  RunningPlxhost run({"editor", "--show", "--plugin", plugin()}, display);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.waitForOutput("close its window to end\n")) << run.out << run.err;

  std::string error;
  std::unique_ptr<XTestUser> user = XTestUser::connect(error);
  ASSERT_TRUE(user) << error;
  XWindowId window = 0;
  const auto end = std::chrono::steady_clock::now() + patience;
  while (!(window = user->windowTitled("Trembix2 - Bar Ramp Up")) &&
         std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_NE(window, 0u) << "no window titled \"Trembix2 - Bar Ramp Up\"";
  int x = 0, y = 0, width = 0, height = 0;
  ASSERT_TRUE(user->placeOf(window, x, y, width, height));
  EXPECT_EQ(width, editorLayout::editorWidth);
  EXPECT_EQ(height, editorLayout::editorHeight);

  // The triangle button, as the user clicks it.
  const Point triangle = editorLayout::centreOf(editorLayout::shapeButtons[4].rect);
  user->moveTo(x + triangle.x, y + triangle.y);
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  user->click(XTestUser::Left);
  EXPECT_TRUE(run.waitForOutput("  automate 0 WaveForm = 1\n")) << run.out << run.err;

  user->closeWindow(window);
  EXPECT_EQ(run.finish(), 0) << run.err;
  EXPECT_NE(run.out.find("the editor's window was closed\n"), std::string::npos) << run.out;
}
