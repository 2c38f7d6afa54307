/*
 * Runs the program named by PLXHOST in a child process and hands back its exit status, output,
 * errors and peak memory. A run goes through startPlxhost, which forks and sets up the child, and
 * then finish, which drains a pipe if there is one, reaps the child and reads the capture files.
 * The Child passed between them owns the scratch folder, so it has to outlive those reads.
 * runPlxhostUntil works between the two steps, polling the captured standard error before it acts
 * on the live process.
 */
#include "tools/plxhost/tests/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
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
  // Stays -1 when PLXHOST is not set or fork fails; finish then answers a default RunResult.
  pid_t pid = -1;
  std::unique_ptr<ScratchFolder> capture;  // the output files, outside the folder
  int piped = -1;                          // the reading end of a piped output
  size_t pipeReadLimit = 0;
};

Child startPlxhost(const std::vector<std::string>& arguments, const std::string& folder,
                   const RunOptions& options = RunOptions()) {
  Child child;
  const char* program = std::getenv("PLXHOST");
  if (!program) {
    ADD_FAILURE() << "PLXHOST names no program";
    return child;
  }
  child.capture.reset(new ScratchFolder);
  const std::string outPath = child.capture->path("out"), errPath = child.capture->path("err");
  int pipeEnds[2] = {-1, -1};
  if (options.outputPiped && pipe(pipeEnds) != 0) ADD_FAILURE() << "no pipe";
  child.pid = fork();
  if (child.pid == 0) {
    // A pipe wins over a closed output, and that over a named file. The named file is opened
    // without O_CREAT, so it must exist already.
    int out = options.outputPiped    ? pipeEnds[1]
              : options.outputClosed ? -1
              : options.outputFile.empty()
                  ? open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                  : open(options.outputFile.c_str(), O_WRONLY);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A missing output is accepted only when a closed one was asked for. _exit skips the exit
    // handlers and buffers the fork copied from the test process; the test sees just status 127.
    if ((out < 0 && !options.outputClosed) || err < 0 || (out >= 0 && dup2(out, 1) < 0) ||
        dup2(err, 2) < 0 || chdir(folder.c_str()) != 0)
      _exit(127);
    // While the child held a reading end itself, its writes would block on a full pipe instead of
    // failing once the parent has left.
    if (options.outputPiped) close(pipeEnds[0]);
    // Closed only after err was opened, which could otherwise have been given the free descriptor
    // 1.
    if (out < 0) close(1);
    unsetenv("TREMBIX_PLUGIN");
    if (!options.temporaryFolder.empty()) setenv("TMPDIR", options.temporaryFolder.c_str(), 1);
    for (const auto& variable : options.environment)
      setenv(variable.first.c_str(), variable.second.c_str(), 1);
    // A run a test ends with a fault leaves no core file behind.
    const struct rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // As a program started from a terminal has them, whatever the test
    // runner left ignored.
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) signal(s, SIG_DFL);
    std::vector<std::string> words;
    // The "--" keeps the program's own options from being read as runuser's.
    if (!options.user.empty()) words = {"runuser", "-u", options.user, "--"};
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not change from here to the exec.
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (child.pid < 0) ADD_FAILURE() << "cannot run " << program;
  if (options.outputPiped) {
    // With a writing end left open in the parent, the read in finish would never come to the end
    // of the output.
    close(pipeEnds[1]);
    child.piped = pipeEnds[0];
    child.pipeReadLimit = options.pipeReadLimit;
  }
  return child;
}

// Call it once for a Child: it closes the pipe and reaps the process.
RunResult finish(Child& child) {
  RunResult result;
  std::string piped;
  if (child.piped >= 0) {
    // Read to its end before the wait, or a full pipe would stop the child.
    char buffer[1 << 16];
    // The most one read asks for. A limit of 100 is met by one full read; one of 100000 takes
    // reads of up to 65536 bytes until the total reaches it.
    const size_t limit = child.pipeReadLimit ? child.pipeReadLimit : sizeof buffer;
    for (ssize_t got; (got = read(child.piped, buffer, std::min(limit, sizeof buffer))) != 0;) {
      if (got > 0) piped.append(buffer, static_cast<size_t>(got));
      else if (errno != EINTR) break;
      if (child.pipeReadLimit && piped.size() >= child.pipeReadLimit) break;
    }
    // After a limited read the child may still be writing: its next write then raises SIGPIPE or
    // fails with EPIPE.
    close(child.piped);
  }
  int status = 0;
  struct rusage usage = {};
  // wait4 gives the usage of this child alone, where getrusage would mix in the runs before it.
  if (child.pid < 0 || wait4(child.pid, &status, 0, &usage) != child.pid) return result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.peakMemory = static_cast<int64_t>(usage.ru_maxrss) * 1024;  // counted in kilobytes
  result.out = child.piped >= 0 ? piped : readFile(child.capture->path("out"));
  result.rawOut = result.out;
  result.err = readFile(child.capture->path("err"));
  return result;
}
}  // namespace

RunResult runPlxhost(const std::vector<std::string>& arguments, const std::string& folder) {
  Child child = startPlxhost(arguments, folder);
  return finish(child);
}

RunResult runPlxhostWith(const RunOptions& options, const std::vector<std::string>& arguments,
                         const std::string& folder) {
  Child child = startPlxhost(arguments, folder, options);
  return finish(child);
}

RunResult runPlxhostWritingTo(const std::string& standardOutput,
                              const std::vector<std::string>& arguments,
                              const std::string& folder) {
  RunOptions options;
  // An empty outputFile would mean the capture file in RunOptions, so the empty name is turned
  // into a closed output here.
  options.outputClosed = standardOutput.empty();
  options.outputFile = standardOutput;
  return runPlxhostWith(options, arguments, folder);
}

RunResult runPlxhostAs(const std::string& user, const std::vector<std::string>& arguments,
                       const std::string& folder) {
  RunOptions options;
  options.user = user;
  return runPlxhostWith(options, arguments, folder);
}

RunOptions withFileFaults(const std::vector<std::pair<std::string, std::string>>& settings) {
  RunOptions options;
  const char* shim = std::getenv("PLXHOST_FAULT_SHIM");
  if (!shim) ADD_FAILURE() << "PLXHOST_FAULT_SHIM names no library";
  // The child sets these in order, each replacing the one before, so the entries added below win
  // over the same names in settings.
  options.environment = settings;
  options.environment.push_back({"LD_PRELOAD", shim ? shim : ""});
  // The sanitizers' runtime then comes after the library, which it allows
  // when told.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // Options are parted by colons and the runner's own come first: "detect_leaks=0" becomes
  // "detect_leaks=0:verify_asan_link_order=0".
  options.environment.push_back(
      {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"});
  return options;
}

// The child is not reaped before finish, so the process id given to then stays its own even if it
// has ended by that time.
RunResult runPlxhostUntil(const RunOptions& options, const std::vector<std::string>& arguments,
                          const std::string& folder, const std::string& appearing,
                          const std::function<void(int)>& then) {
  Child child = startPlxhost(arguments, folder, options);
  if (child.pid < 0) return RunResult();
  const std::string errPath = child.capture->path("err");
  auto appeared = [&] { return readFile(errPath).find(appearing) != std::string::npos; };
  const auto start = std::chrono::steady_clock::now();
  while (!appeared() && std::chrono::steady_clock::now() - start < appearLimit)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Looked at once more, so that text which came during the last sleep still counts.
  const bool shown = appeared();
  if (shown)
    then(child.pid);
  else
    kill(child.pid, SIGKILL);
  RunResult result = finish(child);
  if (!shown) {
    ADD_FAILURE() << "plxhost did not print '" << appearing << "': " << result.err;
    // The child may have ended by itself with an ordinary status; a missing text must not pass for
    // such a run.
    result.status = -1;
  }
  return result;
}

RunResult runPlxhostUntil(const std::vector<std::string>& arguments, const std::string& folder,
                          const std::string& appearing, const std::function<void(int)>& then) {
  return runPlxhostUntil(RunOptions(), arguments, folder, appearing, then);
}

RunResult interruptPlxhost(const std::vector<std::string>& arguments, const std::string& folder,
                           const std::string& appearing, int signal) {
  return runPlxhostUntil(RunOptions(), arguments, folder, appearing,
                         [signal](int pid) { kill(pid, signal); });
}
