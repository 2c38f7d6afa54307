#include "tools/plxhost/tests/test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
// Far longer than the slowest start under the sanitizers.
constexpr auto appearLimit = std::chrono::seconds(60);

struct Child {
  pid_t pid = -1;
  std::unique_ptr<ScratchFolder> capture;  // the output files, outside the folder
};

// Standard output to a file of the child's own, unless given; with a user,
// through runuser as that user.
constexpr const char* capturedOutput = "\n";
Child startPlxhost(const std::vector<std::string>& arguments, const std::string& folder,
                   const std::string& user = std::string(),
                   const std::string& standardOutput = capturedOutput) {
  Child child;
  const char* program = std::getenv("PLXHOST");
  if (!program) {
    ADD_FAILURE() << "PLXHOST names no program";
    return child;
  }
  child.capture.reset(new ScratchFolder);
  const std::string outPath = child.capture->path("out"), errPath = child.capture->path("err");
  child.pid = fork();
  if (child.pid == 0) {
    const bool captured = standardOutput == capturedOutput;
    int out = captured ? open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
              : standardOutput.empty() ? -1
                                       : open(standardOutput.c_str(), O_WRONLY);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if ((out < 0 && !standardOutput.empty()) || err < 0 || (out >= 0 && dup2(out, 1) < 0) ||
        dup2(err, 2) < 0 || chdir(folder.c_str()) != 0)
      _exit(127);
    if (out < 0) close(1);
    unsetenv("TREMBIX_PLUGIN");
    // As a program started from a terminal has them, whatever the test
    // runner left ignored.
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) signal(s, SIG_DFL);
    std::vector<std::string> words;
    if (!user.empty()) words = {"runuser", "-u", user, "--"};
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (child.pid < 0) ADD_FAILURE() << "cannot run " << program;
  return child;
}

RunResult finish(Child& child) {
  RunResult result;
  int status = 0;
  struct rusage usage = {};
  if (child.pid < 0 || wait4(child.pid, &status, 0, &usage) != child.pid) return result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.peakMemory = static_cast<int64_t>(usage.ru_maxrss) * 1024;  // counted in kilobytes
  result.out = readFile(child.capture->path("out"));
  result.rawOut = result.out;
  result.err = readFile(child.capture->path("err"));
  return result;
}
}  // namespace

RunResult runPlxhost(const std::vector<std::string>& arguments, const std::string& folder) {
  Child child = startPlxhost(arguments, folder);
  return finish(child);
}

RunResult runPlxhostWritingTo(const std::string& standardOutput,
                              const std::vector<std::string>& arguments,
                              const std::string& folder) {
  Child child = startPlxhost(arguments, folder, std::string(), standardOutput);
  return finish(child);
}

RunResult runPlxhostAs(const std::string& user, const std::vector<std::string>& arguments,
                       const std::string& folder) {
  Child child = startPlxhost(arguments, folder, user);
  return finish(child);
}

RunResult interruptPlxhost(const std::vector<std::string>& arguments, const std::string& folder,
                           const std::string& appearing, int signal) {
  Child child = startPlxhost(arguments, folder);
  if (child.pid < 0) return RunResult();
  const auto start = std::chrono::steady_clock::now();
  while (!folderHolds(folder, appearing) && std::chrono::steady_clock::now() - start < appearLimit)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const bool appeared = folderHolds(folder, appearing);
  kill(child.pid, appeared ? signal : SIGKILL);
  RunResult result = finish(child);
  if (!appeared) {
    ADD_FAILURE() << "no file named *" << appearing << "* appeared in " << folder;
    result.status = -1;
  }
  return result;
}
