// plxhost.exe started as a Windows program starts another: a command line
// quoted for the C runtime's parsing, its output in files, a bounded wait.
#include "tools/plxhost/tests/test_files.h"

#include "tools/plxhost/loader/wide_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

namespace {
// Far longer than any run of the tests takes, even under a slow Wine.
constexpr DWORD runLimit = 120000;

// One argument as the C runtime splits a command line: in quotes, with the
// backslashes before a quote (or the closing one) doubled.
std::string quoted(const std::string& argument) {
  std::string text = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    text.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    text += c;
  }
  text.append(2 * backslashes, '\\');
  return text + "\"";
}

HANDLE inheritableFile(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(widened(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The C runtime writes text with a carriage return before each line feed;
// the tests read lines as the native program prints them.
std::string withPlainLineEnds(const std::string& text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) plain += text[i];
  return plain;
}

// The plug-in variable is taken out of this process's environment while
// the child is made, which inherits the environment as it is then.
class WithoutVariable {
 public:
  explicit WithoutVariable(const char* name) : name(name) {
    const char* value = std::getenv(name);
    had = value != nullptr;
    if (had) kept = value;
    SetEnvironmentVariableA(name, nullptr);
  }
  ~WithoutVariable() {
    if (had) SetEnvironmentVariableA(name, kept.c_str());
  }

 private:
  const char* name;
  bool had = false;
  std::string kept;
};
}  // namespace

namespace {
struct Child {
  PROCESS_INFORMATION process{};
  bool started = false;
  std::string command;
  std::unique_ptr<ScratchFolder> capture;  // the output files, outside the folder
};

// Standard output to a file of the child's own, unless an existing file or
// device is named.
Child startPlxhost(const std::vector<std::string>& arguments, const std::string& folder,
                   const std::string& standardOutput = std::string()) {
  Child child;
  const char* named = std::getenv("PLXHOST");
  if (!named) {
    ADD_FAILURE() << "PLXHOST names no program";
    return child;
  }
  // The child runs in another folder, perhaps on another drive: the path
  // is made whole here.
  char program[MAX_PATH] = "";
  const DWORD length = GetFullPathNameA(named, MAX_PATH, program, nullptr);
  if (length == 0 || length >= MAX_PATH) {
    ADD_FAILURE() << "cannot make a full path of " << named;
    return child;
  }
  child.command = quoted(program);
  for (const std::string& a : arguments) child.command += " " + quoted(a);

  child.capture.reset(new ScratchFolder);
  const std::string outPath = child.capture->path("out"), errPath = child.capture->path("err");
  // Now and then, on a loaded machine, Wine's loader ends a new process
  // before any of its program has run, and the start fails with an
  // internal error. That is no behaviour of plxhost's, so the start is
  // tried again, and said so; any other failure, or a third, fails.
  const int startAttempts = 3;
  DWORD startError = 0;
  for (int attempt = 1; attempt <= startAttempts; ++attempt) {
    HANDLE out = standardOutput.empty()
                     ? inheritableFile(outPath, GENERIC_WRITE, CREATE_ALWAYS)
                     : inheritableFile(standardOutput, GENERIC_WRITE, OPEN_EXISTING);
    HANDLE err = inheritableFile(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE in = inheritableFile("NUL", GENERIC_READ, OPEN_EXISTING);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    startError = GetLastError();
    if (out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE) {
      WithoutVariable noPlugin("TREMBIX_PLUGIN");
      // Wide, as a program passes on names outside the system's code page.
      std::wstring command = widened(child.command);
      child.started = CreateProcessW(widened(program).c_str(), &command[0], nullptr, nullptr,
                                     TRUE, 0, nullptr, widened(folder).c_str(), &startup,
                                     &child.process) != 0;
      // Read before the variable is put back, which may set it again.
      startError = GetLastError();
    }
    for (HANDLE h : {out, err, in})
      if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (child.started) break;
    const std::string said = readFile(errPath);
    if (startError != ERROR_INTERNAL_ERROR || attempt == startAttempts) {
      ADD_FAILURE() << "cannot run " << child.command << ": error " << startError
                    << (said.empty() ? "" : ", having written: ") << said;
      break;
    }
    std::fprintf(stderr, "%s ended as it started (error %lu)%s%s; starting it again\n",
                 child.command.c_str(), static_cast<unsigned long>(startError),
                 said.empty() ? "" : ", having written: ", said.c_str());
  }
  return child;
}

RunResult finish(Child& child) {
  RunResult result;
  if (!child.started) return result;
  CloseHandle(child.process.hThread);
  if (WaitForSingleObject(child.process.hProcess, runLimit) != WAIT_OBJECT_0) {
    TerminateProcess(child.process.hProcess, 255);
    WaitForSingleObject(child.process.hProcess, INFINITE);
    ADD_FAILURE() << child.command << " did not end within " << runLimit / 1000 << " s";
  } else {
    DWORD code = 0;
    GetExitCodeProcess(child.process.hProcess, &code);
    result.status = static_cast<int>(code);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    // Wine counts nothing for a process that has ended: then it is unknown.
    if (GetProcessMemoryInfo(child.process.hProcess, &memory, sizeof memory) &&
        memory.PeakPagefileUsage > 0)
      result.peakMemory = static_cast<int64_t>(memory.PeakPagefileUsage);
  }
  CloseHandle(child.process.hProcess);
  result.rawOut = readFile(child.capture->path("out"));
  result.out = withPlainLineEnds(result.rawOut);
  result.err = withPlainLineEnds(readFile(child.capture->path("err")));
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
  Child child = startPlxhost(arguments, folder, standardOutput);
  return finish(child);
}

RunResult runPlxhostUntil(const std::vector<std::string>& arguments, const std::string& folder,
                          const std::string& appearing, const std::function<void(int)>& then) {
  Child child = startPlxhost(arguments, folder);
  if (!child.started) return RunResult();
  const std::string errPath = child.capture->path("err");
  auto appeared = [&] { return readFile(errPath).find(appearing) != std::string::npos; };
  const DWORD start = GetTickCount();
  while (!appeared() && GetTickCount() - start < runLimit) Sleep(5);
  const bool shown = appeared();
  if (shown)
    then(static_cast<int>(child.process.dwProcessId));
  else
    TerminateProcess(child.process.hProcess, 255);
  RunResult result = finish(child);
  if (!shown) {
    ADD_FAILURE() << "plxhost did not print '" << appearing << "': " << result.err;
    result.status = -1;
  }
  return result;
}
