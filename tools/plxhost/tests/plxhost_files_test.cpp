// plxhost run as a user runs it against what a user may hand it: outputs
// that name an input, links, devices, FIFOs, files they may not write,
// signals, damaged inputs and broken plug-ins. Each case runs in a fresh
// folder of real files, and afterwards every file the command was not asked
// to write holds the bytes it held before.
#include "tools/plxhost/tests/test_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

namespace {
Sound tone(int rate, int frames, double amplitude) {
  Sound sound;
  sound.sampleRate = rate;
  sound.channels = 1;
  for (int f = 0; f < frames; ++f)
    sound.samples.push_back(static_cast<float>(amplitude * std::sin(0.05 * f)));
  return sound;
}

// A 16-bit mono WAV whose header says how many frames it holds.
std::string wavBytes(uint32_t rate, uint32_t promisedFrames, uint32_t heldFrames) {
  auto put = [](std::string& to, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) to += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string w = "RIFF";
  put(w, 36 + promisedFrames * 2, 4);
  w += "WAVEfmt ";
  put(w, 16, 4);
  put(w, 1, 2);
  put(w, 1, 2);
  put(w, rate, 4);
  put(w, rate * 2, 4);
  put(w, 2, 2);
  put(w, 16, 2);
  w += "data";
  put(w, promisedFrames * 2, 4);
  for (uint32_t f = 0; f < heldFrames; ++f)
    put(w, static_cast<uint32_t>(static_cast<int16_t>(8000 * std::sin(0.05 * f))) & 0xFFFF, 2);
  return w;
}

// The files every case starts from.
void makeFixture(const ScratchFolder& folder) {
  writeSound(folder.path("in.wav"), tone(8000, 4000, 0.5), SampleFormat::Pcm16);
  // A sine at -1 dBFS: program 0's gain reaches 2.0, so a PCM file clips it.
  // Three seconds: the gain ramps up over a bar of two.
  writeSound(folder.path("loud.wav"), tone(8000, 24000, 0.891), SampleFormat::Float32);
  writeText(folder.path("short.wav"), wavBytes(8000, 44100, 22044));
  writeText(folder.path("rate0.wav"), wavBytes(0, 100, 100));
  writeText(folder.path("keep.wav"), "the user's own file");
  std::filesystem::create_directory(folder.root() / "sub");
#ifndef _WIN32
  std::filesystem::create_symlink("in.wav", folder.root() / "link.wav");
#endif
}

std::string joined(const std::vector<std::string>& arguments) {
  std::string text = "plxhost";
  for (const std::string& a : arguments) text += " " + a;
  return text;
}

// Every file the run was not asked to write is as it was, the ones it was
// asked to write exist, and nothing else appeared.
void expectOnlyWritten(const std::map<std::string, std::string>& before,
                       const std::map<std::string, std::string>& after,
                       const std::set<std::string>& written) {
  for (const auto& file : before)
    if (!written.count(file.first)) {
      auto now = after.find(file.first);
      ASSERT_NE(now, after.end()) << file.first << " is gone";
      EXPECT_TRUE(now->second == file.second) << file.first << " was changed";
    }
  for (const auto& file : after)
    EXPECT_TRUE(before.count(file.first) || written.count(file.first))
        << file.first << " appeared";
  for (const std::string& name : written) EXPECT_TRUE(after.count(name)) << name << " not written";
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

#ifdef _WIN32
const bool windows = true;
#else
const bool windows = false;
#endif
}  // namespace

TEST(PlxhostFiles, HostileRequestsKeepEveryFileAndSayWhy) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;  // in what it printed, errors or report
    std::set<std::string> written;
  };
  const std::string version = std::getenv("PLXHOST_VERSION") ? std::getenv("PLXHOST_VERSION") : "";
  const Case cases[] = {
      // The input by any spelling, never overwritten.
      {{"render", "--input", "in.wav", "--output", "in.wav"}, 2, "name the same file", {}},
      {{"render", "--input", "in.wav", "--output", "./in.wav"}, 2, "name the same file", {}},
      {{"render", "--input", "in.wav", "--output", "sub/../in.wav"}, 2, "name the same file", {}},
      // A link to it; Windows has no links a user makes, but names in any case.
      {{"render", "--input", "in.wav", "--output", windows ? "IN.WAV" : "link.wav"}, 2,
       "name the same file", {}},
      {{"render", "--input", "in.wav", "--output", "o.wav", "--plot", "in.wav"}, 2,
       "name the same file", {}},
      {{"render", "--output", "same", "--plot", "./same"}, 2, "one output would replace the other",
       {}},
      {{"render", "--plugin", "keep.wav", "--output", "./keep.wav"}, 2,
       "would destroy the plug-in", {}},
      // Values a user forgot, or gave empty.
      {{"render", "--output", "--quiet"}, 2, "'--quiet' is an option", {}},
      {{"render", "--output=--quiet", "--plot", "p.png", "--seconds", "0.1"}, 0, "wrote --quiet",
       {"--quiet", "p.png"}},
      {{"render", "--plugin", ""}, 2, "option '--plugin' needs a value", {}},
      {{"render", "--input", "-", "--output", "o.wav"}, 2, "cannot read standard input", {}},
      // Kinds of output the host does or does not write.
      {{"render", "--input", "in.wav", "--output", "o.mp3"}, 2, "does not write (.mp3)", {}},
      {{"render", "--input", "in.wav", "--output", "o.flac"},
       windows ? 2 : 0,
       windows ? "writes WAV files only" : "wrote o.flac",
       windows ? std::set<std::string>{} : std::set<std::string>{"o.flac"}},
      {{"render", "--input", "in.wav", "--output", "o.wav", "--plot", "gain.jpg"}, 2,
       "the plot is a PNG", {}},
      // Inputs that cannot be read, in the user's terms.
      {{"render", "--input", "sub", "--output", "o.wav"}, 1, "it is a folder", {}},
      {{"render", "--input", "rate0.wav", "--output", "o.wav"}, 1, "sample rate", {}},
      {{"render", "--input", "short.wav", "--output", "o.wav"}, 0,
       "header promises 44100 frames and it holds 22044", {"o.wav"}},
      // Results a user must hear of.
      {{"render", "--input", "loud.wav", "--output", "o.wav", "--format", "pcm16"}, 0,
       "samples (", {"o.wav"}},
      {{"render", "--input", "loud.wav", "--output", "o.wav"}, 0, "above full scale", {"o.wav"}},
      {{"render", "--input", "in.wav", "--output", "o.wav", "--plot", "p.png", "--set",
        "Depth=1e30", "--set", "Input Level=1e30", "--set", "Output Level=1e30"},
       1, "infinite or not a number", {}},
      {{"render", "--input", "in.wav", "--output", "o.wav", "--set", "Input Level=1e30", "--set",
        "Output Level=1e30", "--allow-nonfinite"},
       0, "infinite or not a number", {"o.wav"}},
      {{"render", "--input", "in.wav", "--output", "o.wav", "--text", "Sync=On"}, 0,
       "Sync Off (--text Sync=On)", {"o.wav"}},
      {{"render", "--input", "in.wav", "--output", "o.wav", "--set", "Depth=0.5"}, 0,
       "Depth 50 % (--set Depth=0.5)", {"o.wav"}},
      // Help and versions.
      {{"render", "--help"}, 0, "usage: plxhost render", {}},
      {{"info", "--help"}, 0, "usage: plxhost info", {}},
      {{"editor", "-h"}, 0, "usage: plxhost editor", {}},
      {{"--version"}, 0, "plxhost " + version + "\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.arguments));
    ScratchFolder folder;
    makeFixture(folder);
    const std::map<std::string, std::string> before = folder.contents();
    RunResult run = runPlxhost(c.arguments, folder.root().string());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_TRUE(contains(run.err + run.out, c.message)) << run.err << run.out;
    expectOnlyWritten(before, folder.contents(), c.written);
  }
}

TEST(PlxhostFiles, ReportsOnTheRenderedSound) {
  ScratchFolder folder;
  makeFixture(folder);
  // The samples a PCM file clips are those beyond full scale in the float
  // file of the same render.
  RunResult run = runPlxhost({"render", "--input", "loud.wav", "--output", "float.wav"},
                             folder.root().string());
  ASSERT_EQ(run.status, 0) << run.err;
  const Sound full = readSound(folder.path("float.wav"));
  int64_t beyond = 0;
  for (float s : full.samples) beyond += std::fabs(s) > 1.0f;
  ASSERT_GT(beyond, 0);
  run = runPlxhost({"render", "--input", "loud.wav", "--output", "o.wav", "--format", "pcm16"},
                   folder.root().string());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.err, std::to_string(beyond) + " of " +
                                    std::to_string(full.samples.size()) + " samples ("))
      << run.err;

  // The plot's title is drawn, so the shown values are checked in the report
  // the title is made from; the standard output holds the sound itself.
  run = runPlxhost({"render", "--input", "in.wav", "--output", "-", "--text", "Sync=On"},
                   folder.root().string());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.rawOut.compare(0, 4, "RIFF"), 0);
  const std::string stored = folder.path("from-stdout.wav");
  writeText(stored, run.rawOut);
  EXPECT_EQ(readSound(stored).frames(), 4000);
  EXPECT_TRUE(contains(run.err, "Sync Off")) << run.err;
  EXPECT_TRUE(contains(run.err, "wrote -")) << run.err;

#ifndef _WIN32
  // An output named .flac is a FLAC file, of 24-bit samples unless asked.
  run = runPlxhost({"render", "--input", "in.wav", "--output", "o.flac"}, folder.root().string());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readFile(folder.path("o.flac")).compare(0, 4, "fLaC"), 0);
  const Sound flac = readSound(folder.path("o.flac"));
  EXPECT_EQ(flac.encoding, "24-bit PCM");
  EXPECT_EQ(flac.frames(), 4000);
#endif
}

TEST(PlxhostFiles, ABrokenPluginIsRefusedAtOnce) {
  const char* broken = std::getenv("PLXHOST_BROKEN_PLUGIN");
  ASSERT_NE(broken, nullptr);
  ScratchFolder folder;
  for (const char* command : {"info", "render"}) {
    SCOPED_TRACE(command);
    RunResult run = runPlxhost({command, "--plugin", broken}, folder.root().string());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(contains(run.err, "claims 2147483647 parameters")) << run.err;
    EXPECT_TRUE(folder.contents().empty());
  }
}

TEST(PlxhostFiles, APluginEndingTheProgramLeavesNothing) {
  const char* quitting = std::getenv("PLXHOST_QUITTING_PLUGIN");
  ASSERT_NE(quitting, nullptr);
  for (const char* how : {"exit", "abort", "crash", "exit, calling back"}) {
    SCOPED_TRACE(how);
#ifdef _WIN32
    SetEnvironmentVariableA("PLXHOST_QUIT_BY", how);
#else
    setenv("PLXHOST_QUIT_BY", how, 1);
#endif
    ScratchFolder folder;
    writeText(folder.path("keep.wav"), "the user's own file");
    const std::map<std::string, std::string> before = folder.contents();
    RunResult run = runPlxhost({"render", "--plugin", quitting, "--seconds", "3600", "--output",
                                "keep.wav", "--plot", "new.png"},
                               folder.root().string());
    EXPECT_NE(run.status, 0) << run.err;
    // A plug-in's exit handler may still call the host once plxhost's own
    // statics have ended; the plug-in's status is what the process ends with.
    if (std::strncmp(how, "exit", 4) == 0) EXPECT_EQ(run.status, 3) << run.err;
    expectOnlyWritten(before, folder.contents(), {});
  }
}

TEST(PlxhostFiles, NamesInAnyScriptAreReadWrittenAndShown) {
  const char* const names[] = {"\xE9\x9F\xB3\xE6\xA5\xBD",  // CJK
                               "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA"
                               "\xCE\xAC",                    // Greek
                               "caf\xC3\xA9"};                 // accented Latin
  for (const std::string name : names) {
    SCOPED_TRACE(name);
    ScratchFolder folder;
    writeSound(folder.path(name + ".wav"), tone(8000, 4000, 0.5), SampleFormat::Pcm16);
    const std::string output = name + "-out.wav", plot = name + ".png";
    RunResult run = runPlxhost({"render", "--input", name + ".wav", "--output", output, "--plot",
                                plot},
                               folder.root().string());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "wrote " + output + " (4000 frames")) << run.out;
    EXPECT_TRUE(contains(run.out, "wrote " + plot)) << run.out;
    EXPECT_EQ(readSound(folder.path(output)).frames(), 4000);
    EXPECT_GT(readPicture(folder.path(plot)).width(), 0);
    // A second render replaces them, and a missing input is named as given.
    run = runPlxhost({"render", "--input", name + ".wav", "--output", output},
                     folder.root().string());
    EXPECT_EQ(run.status, 0) << run.err;
    run = runPlxhost({"render", "--input", name + "-none.wav", "--output", output},
                     folder.root().string());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(contains(run.err, "cannot read '" + name + "-none.wav'")) << run.err;
    expectOnlyWritten({}, folder.contents(), {name + ".wav", output, plot});

    // The plug-in under such a name loads too.
    const std::filesystem::path library(std::getenv("TREMBIX_PLUGIN"));
    const std::string copy = name + library.extension().u8string();
    std::filesystem::copy_file(library, folder.root() / std::filesystem::u8path(copy));
    run = runPlxhost({"info", "--plugin", copy}, folder.root().string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, copy + "\n") && contains(run.out, "Bar Ramp Up")) << run.out;
  }
}

TEST(PlxhostFiles, ANameAsLongAsTheFolderTakesIsWrittenAndReplaced) {
  // 255 bytes, as many as a name has: no room for a temporary name's suffix.
  const std::string longName = std::string(251, 'n') + ".wav";
  ScratchFolder folder;
  makeFixture(folder);
  const std::map<std::string, std::string> before = folder.contents();
  for (const char* round : {"new", "replaced"}) {
    SCOPED_TRACE(round);
    RunResult run = runPlxhost({"render", "--input", "in.wav", "--output", longName},
                               folder.root().string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readSound(folder.path(longName)).frames(), 4000);
    expectOnlyWritten(before, folder.contents(), {longName});
  }
}

TEST(PlxhostFiles, ABarePluginNameIsTakenFromTheCurrentFolder) {
  const char* plugin = std::getenv("TREMBIX_PLUGIN");
  ASSERT_NE(plugin, nullptr);
  const std::filesystem::path library(plugin);
  RunResult run = runPlxhost({"info", "--plugin", library.filename().string()},
                             library.parent_path().string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.out, "Bar Ramp Up")) << run.out;
}

namespace {
// An old take to write over in place: shorter than the 32 KB a render of
// in.wav writes, and no two pages alike.
std::string oldTake(size_t length) {
  std::string take;
  for (size_t i = 0; i < length; ++i) take += static_cast<char>('a' + i % 26 + i / 4096 % 2);
  return take;
}

// Another writer's lock on a whole file, held until destroyed; the file is
// read through it, as a record lock goes with any close of the file.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path) {
#ifdef _WIN32
    file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    OVERLAPPED from = {};
    held = file != INVALID_HANDLE_VALUE &&
           LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                      MAXDWORD, &from);
#else
    fd = open(path.c_str(), O_RDWR);
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    held = fd >= 0 && fcntl(fd, F_SETLK, &whole) == 0;
#endif
  }
  ~HeldLock() { release(); }
  bool holds() const { return held; }
  std::string firstBytes(size_t count) {
    std::string bytes(count, '\0');
#ifdef _WIN32
    DWORD got = 0;
    LARGE_INTEGER start = {};
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN) ||
        !ReadFile(file, &bytes[0], static_cast<DWORD>(count), &got, nullptr))
      got = 0;
#else
    const ssize_t got = pread(fd, &bytes[0], count, 0);
#endif
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return bytes;
  }
  void release() {
#ifdef _WIN32
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
#else
    if (fd >= 0) close(fd);
    fd = -1;
#endif
  }

 private:
#ifdef _WIN32
  HANDLE file = INVALID_HANDLE_VALUE;
#else
  int fd = -1;
#endif
  bool held = false;
};

bool hardLink(const std::string& existing, const std::string& name) {
#ifdef _WIN32
  return CreateHardLinkA(name.c_str(), existing.c_str(), nullptr) != 0;
#else
  return link(existing.c_str(), name.c_str()) == 0;
#endif
}
}  // namespace

TEST(PlxhostFiles, CommandsWritingIntoTheSameFilesTakeTurns) {
  ScratchFolder folder;
  writeSound(folder.path("in.wav"), tone(8000, 4000, 0.5), SampleFormat::Pcm16);
  // What each command alone writes.
  std::map<std::string, std::pair<std::string, std::string>> alone;
  for (const char* program : {"1", "3"}) {
    const std::string sound = std::string("alone-") + program + ".wav",
                      plot = std::string("alone-") + program + ".png";
    RunResult run = runPlxhost({"render", "--input", "in.wav", "--output", sound, "--plot", plot,
                                "--program", program},
                               folder.root().string());
    ASSERT_EQ(run.status, 0) << run.err;
    alone[program] = {readFile(folder.path(sound)), readFile(folder.path(plot))};
  }
  ASSERT_NE(alone["1"].first, alone["3"].first);
  ASSERT_NE(alone["1"].second, alone["3"].second);
  // Outputs with other names, so written in place, locked here as another
  // writer would hold them.
  std::vector<std::unique_ptr<HeldLock>> locks;
  for (const char* name : {"out.wav", "gain.png"}) {
    const std::string path = folder.path(name);
    writeText(path, oldTake(8192));
    if (!hardLink(path, path + ".other")) GTEST_SKIP() << "no hard link can be made here";
    locks.emplace_back(new HeldLock(path));
    ASSERT_TRUE(locks.back()->holds()) << name;
  }
  auto command = [](const char* program) {
    return std::vector<std::string>{"render", "--input", "in.wav", "--output", "out.wav",
                                    "--plot", "gain.png", "--program", program, "--quiet"};
  };
#ifdef _WIN32
  // Windows does not say who holds a lock.
  const std::string holder = "another program";
#else
  const std::string holder = "process " + std::to_string(getpid());
#endif
  const std::string waiting = "is being written by " + holder + "; waiting for it to finish";
  bool untouched = false;
  RunResult second;
  RunResult first = runPlxhostUntil(command("1"), folder.root().string(), waiting, [&](int) {
    second = runPlxhostUntil(command("3"), folder.root().string(), waiting, [&](int) {
      // Both wait, and the files are as they were.
      untouched = locks[0]->firstBytes(8192) == oldTake(8192);
      for (auto& lock : locks) lock->release();
    });
  });
  EXPECT_TRUE(untouched);
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(second.status, 0) << second.err;
  const std::pair<std::string, std::string> left = {readFile(folder.path("out.wav")),
                                                    readFile(folder.path("gain.png"))};
  EXPECT_TRUE(left == alone["1"] || left == alone["3"]) << "the outputs left match no one command";
  EXPECT_EQ(readFile(folder.path("out.wav.other")), left.first);
  EXPECT_EQ(readFile(folder.path("gain.png.other")), left.second);
}

#ifdef _WIN32
TEST(PlxhostFiles, WindowsDevicesAndReadOnlyFiles) {
  ScratchFolder folder;
  makeFixture(folder);
  const std::map<std::string, std::string> before = folder.contents();
  // The null device is written in place, once or twice; no file named NUL
  // appears.
  RunResult run = runPlxhost({"render", "--input", "in.wav", "--output", "NUL"},
                             folder.root().string());
  EXPECT_EQ(run.status, 0) << run.err;
  run = runPlxhost({"render", "--input", "in.wav", "--output", "NUL", "--plot", "nul"},
                   folder.root().string());
  EXPECT_EQ(run.status, 0) << run.err;
  expectOnlyWritten(before, folder.contents(), {});

  ASSERT_TRUE(SetFileAttributesA(folder.path("keep.wav").c_str(), FILE_ATTRIBUTE_READONLY));
  run = runPlxhost({"render", "--input", "in.wav", "--output", "keep.wav"},
                   folder.root().string());
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(contains(run.err, "read-only")) << run.err;
  expectOnlyWritten(before, folder.contents(), {});
  SetFileAttributesA(folder.path("keep.wav").c_str(), FILE_ATTRIBUTE_NORMAL);

  // Under Wine the Unix root is drive Z:, and its always-full device a
  // full disk.
  if (GetFileAttributesA("Z:\\dev\\full") != INVALID_FILE_ATTRIBUTES) {
    run = runPlxhost({"render", "--input", "in.wav", "--output", "Z:\\dev\\full"},
                     folder.root().string());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(contains(run.err, "cannot write 'Z:\\dev\\full': Disk full") ||
                contains(run.err, "not enough space"))
        << run.err;
    expectOnlyWritten(before, folder.contents(), {});
    // The plot fails as it is put in place: the sound, complete, is not.
    run = runPlxhost({"render", "--input", "in.wav", "--output", "keep.wav", "--plot",
                      "Z:\\dev\\full"},
                     folder.root().string());
    EXPECT_EQ(run.status, 1) << run.err;
    expectOnlyWritten(before, folder.contents(), {});
  }
  // A symbolic link is followed, where the system makes one (Vista and
  // later; Wine's links are the Unix ones of links_under_wine.sh).
  typedef BOOLEAN(WINAPI * MakeLink)(const wchar_t*, const wchar_t*, DWORD);
  const MakeLink makeLink = reinterpret_cast<MakeLink>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "CreateSymbolicLinkW")));
  const std::wstring linkName = (folder.root() / "to-keep.wav").wstring();
  auto isLink = [&] {
    const DWORD attributes = GetFileAttributesW(linkName.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
  };
  if (makeLink && makeLink(linkName.c_str(), L"keep.wav", 0) && isLink()) {
    run = runPlxhost({"render", "--input", "in.wav", "--output", "to-keep.wav"},
                     folder.root().string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readSound(folder.path("keep.wav")).frames(), 4000);
    EXPECT_TRUE(isLink());
    writeText(folder.path("keep.wav"), "the user's own file");
  } else {
    std::printf("no symbolic link made here; that case is skipped\n");
    DeleteFileW(linkName.c_str());
  }

  // A file with two names keeps both, each with the new content.
  const std::string linked = folder.path("linked.wav"), other = folder.path("other-name.wav");
  writeText(linked, "the user's own file");
  if (CreateHardLinkA(other.c_str(), linked.c_str(), nullptr)) {
    run = runPlxhost({"render", "--input", "in.wav", "--output", "linked.wav"},
                     folder.root().string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readSound(other).frames(), 4000);
  } else {
    std::printf("no hard link made here (error %lu); that case is skipped\n",
                static_cast<unsigned long>(GetLastError()));
  }
}
#else
TEST(PlxhostFiles, AnInterruptedOrKilledRenderLeavesNothing) {
  struct Case {
    int signal;
    int status;
  };
  // SIGKILL cannot be handled: only files the system removes itself go.
  const Case cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}, {SIGKILL, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal);
    ScratchFolder folder;
    writeText(folder.path("keep.wav"), "the user's own file");
    const std::map<std::string, std::string> before = folder.contents();
    // An hour of the demo: far longer than the test waits.
    RunResult run = interruptPlxhost(
        {"render", "--seconds", "3600", "--output", "keep.wav", "--plot", "long.png"},
        folder.root().string(), "render: 0%", c.signal);
    EXPECT_EQ(run.status, c.status) << run.err;
    expectOnlyWritten(before, folder.contents(), {});
  }
}

TEST(PlxhostFiles, EveryEndLeavesNoNamedTemporary) {
  struct Case {
    std::string name;
    int signal;  // 0: the plug-in calls _exit
    int status;  // -1: ended by the signal itself
  };
  // Every signal whose default ends a program: those that only end it
  // exit through the handler with the shell's status; faults end it as
  // they would have (under the sanitizers their own report may); SIGKILL
  // and _exit leave it to the watcher.
  std::vector<Case> cases;
  for (const auto& ending : std::vector<std::pair<const char*, int>>{
           {"SIGHUP", SIGHUP},       {"SIGINT", SIGINT},       {"SIGQUIT", SIGQUIT},
           {"SIGUSR1", SIGUSR1},     {"SIGUSR2", SIGUSR2},     {"SIGALRM", SIGALRM},
           {"SIGTERM", SIGTERM},     {"SIGSTKFLT", SIGSTKFLT}, {"SIGXCPU", SIGXCPU},
           {"SIGXFSZ", SIGXFSZ},     {"SIGVTALRM", SIGVTALRM}, {"SIGPROF", SIGPROF},
           {"SIGIO", SIGIO},         {"SIGPWR", SIGPWR},       {"SIGRTMIN", SIGRTMIN},
           {"SIGRTMIN+1", SIGRTMIN + 1}, {"SIGRTMAX-1", SIGRTMAX - 1}, {"SIGRTMAX", SIGRTMAX}})
    cases.push_back({ending.first, ending.second, 128 + ending.second});
  for (const auto& fault : std::vector<std::pair<const char*, int>>{
           {"SIGILL", SIGILL}, {"SIGTRAP", SIGTRAP}, {"SIGABRT", SIGABRT}, {"SIGBUS", SIGBUS},
           {"SIGFPE", SIGFPE}, {"SIGSEGV", SIGSEGV}, {"SIGSYS", SIGSYS}, {"SIGKILL", SIGKILL}})
    cases.push_back({fault.first, fault.second, -1});
  cases.push_back({"_exit in the plug-in", 0, 3});
  const char* quitting = std::getenv("PLXHOST_QUITTING_PLUGIN");
  ASSERT_NE(quitting, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    writeText(folder.path("keep.wav"), "the user's own file");
    const std::map<std::string, std::string> before = folder.contents();
    // Named temporaries, as on a filesystem without unnamed ones.
    RunOptions options = withFileFaults({{"PLXHOST_NO_TMPFILE", "1"}});
    std::vector<std::string> arguments = {"render", "--seconds", "3600", "--output", "keep.wav",
                                          "--plot", "long.png"};
    bool named = false;
    RunResult run;
    if (c.signal == 0) {
      options.environment.push_back({"PLXHOST_QUIT_BY", "_exit"});
      arguments.insert(arguments.end(), {"--plugin", quitting});
      run = runPlxhostWith(options, arguments, folder.root().string());
      named = true;  // the plug-in quits well into the render
    } else {
      run = runPlxhostUntil(options, arguments, folder.root().string(), "render: 0%",
                            [&](int pid) {
                              named = folderHolds(folder.root().string(), ".partial-");
                              kill(pid, c.signal);
                            });
    }
    EXPECT_TRUE(named) << "no named temporary was made";
    if (c.status == -1)
      EXPECT_NE(run.status, 0) << run.err;
    else
      EXPECT_EQ(run.status, c.status) << run.err;
    // The watcher removes them a moment after the program's end.
    for (int wait = 0; wait < 500 && folderHolds(folder.root().string(), ".partial-"); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    expectOnlyWritten(before, folder.contents(), {});
  }
}

TEST(PlxhostFiles, LinksKeepTheirPlaceAndFilesTheirPermissions) {
  // The read, write and execute bits stay; setuid, setgid and the sticky
  // bit go, as cp drops them: a new file under the name grants nothing.
  struct Case {
    mode_t before, after;
  };
  for (const Case& c : {Case{0640, 0640}, Case{04755, 0755}, Case{02750, 0750},
                        Case{01604, 0604}}) {
    SCOPED_TRACE(c.before);
    ScratchFolder folder;
    makeFixture(folder);
    const std::string target = folder.path("keep.wav");
    ASSERT_EQ(chmod(target.c_str(), c.before), 0);
    std::filesystem::create_symlink("keep.wav", folder.root() / "to-keep.wav");
    RunResult run = runPlxhost({"render", "--input", "in.wav", "--output", "to-keep.wav"},
                               folder.root().string());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.root() / "to-keep.wav"));
    EXPECT_EQ(readSound(target).frames(), 4000);
    struct stat status;
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.after);
  }
}

TEST(PlxhostFiles, DevicesAndFifosAreWrittenInPlace) {
  ScratchFolder folder;
  makeFixture(folder);
  struct Device {
    std::string path;
    int status;
    const char* message;
  };
  std::vector<Device> devices;
  // A null device of the folder's own where the machine lets us make one,
  // and the system's always-full device, which must survive a failed write.
  const std::string null = folder.path("null-device");
  if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    devices.push_back({null, 0, "wrote"});
  else
    std::printf("no device node made here (%s); that case is skipped\n", std::strerror(errno));
  if (access("/dev/full", W_OK) == 0)
    devices.push_back({"/dev/full", 1, "No space left on device"});
  const std::map<std::string, std::string> before = folder.contents();
  for (const Device& d : devices)
    for (const char* option : {"--output", "--plot"}) {
      SCOPED_TRACE(d.path + " " + option);
      std::vector<std::string> arguments = {"render", "--input", "in.wav", option, d.path};
      if (std::string(option) == "--plot") arguments.insert(arguments.end(), {"--output", "o.wav"});
      RunResult run = runPlxhost(arguments, folder.root().string());
      EXPECT_EQ(run.status, d.status) << run.err;
      EXPECT_TRUE(contains(run.err + run.out, d.message)) << run.err;
      struct stat status;
      ASSERT_EQ(stat(d.path.c_str(), &status), 0);
      EXPECT_TRUE(S_ISCHR(status.st_mode)) << d.path << " is no longer a device";
      std::map<std::string, std::string> after = folder.contents();
      after.erase("o.wav");
      expectOnlyWritten(before, after, {});
    }

  // A FIFO gets the whole file, and stays a FIFO.
  const std::string fifo = folder.path("pipe.wav");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::string received;
  std::thread reader([&] { received = readFile(fifo); });
  RunResult run = runPlxhost({"render", "--input", "in.wav", "--output", "pipe.wav"},
                             folder.root().string());
  // A run that never opened the FIFO leaves the reader waiting for a writer.
  const int release = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  if (release >= 0) close(release);
  reader.join();
  EXPECT_EQ(run.status, 0) << run.err;
  struct stat status;
  ASSERT_EQ(stat(fifo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  const std::string copy = folder.path("received.wav");
  writeText(copy, received);
  EXPECT_EQ(readSound(copy).frames(), 4000);
}

TEST(PlxhostFiles, AFileTheUserMayNotWriteIsRefused) {
  // Root may write any file, as cp would; the case needs an ordinary user.
  if (geteuid() != 0 || std::system("id nobody >/dev/null 2>&1 && command -v runuser "
                                     ">/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs root, runuser and the user nobody";
  ScratchFolder folder;
  makeFixture(folder);
  // The folder is nobody's to write in; only the file is not.
  ASSERT_EQ(chmod(folder.root().c_str(), 0777), 0);
  ASSERT_EQ(chmod(folder.path("keep.wav").c_str(), 0444), 0);
  for (const auto& file : std::filesystem::directory_iterator(folder.root()))
    chmod(file.path().c_str(), file.path().filename() == "keep.wav" ? 0444 : 0644);
  const std::map<std::string, std::string> before = folder.contents();
  RunResult run = runPlxhostAs("nobody", {"render", "--input", "in.wav", "--output", "keep.wav"},
                               folder.root().string());
  if (contains(run.err, "Permission denied") && !contains(run.err, "keep.wav"))
    GTEST_SKIP() << "nobody cannot run the built plxhost here: " << run.err;
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(contains(run.err, "cannot write 'keep.wav': Permission denied")) << run.err;
  expectOnlyWritten(before, folder.contents(), {});
}
#endif

#ifndef _WIN32
namespace {
// Whether the run got as far as rendering: a render longer than twenty
// seconds reports its progress from the first block on.
bool rendered(const RunResult& run) { return contains(run.err, "render: 0%"); }

bool mayUseNobody() {
  return geteuid() == 0 &&
         std::system("id nobody >/dev/null 2>&1 && command -v runuser >/dev/null 2>&1") == 0;
}

// A tmpfs of four pages over a folder, which only root may mount. It is
// detached however the test ends, so a failed assertion leaves no mount.
class SmallFilesystem {
 public:
  explicit SmallFilesystem(const std::filesystem::path& where) : where(where) {
    if (mount("tmpfs", where.c_str(), "tmpfs", 0, "size=16k") == 0) mounted = true;
    else error = std::strerror(errno);
  }
  ~SmallFilesystem() {
    if (mounted) umount2(where.c_str(), MNT_DETACH);
  }
  SmallFilesystem(const SmallFilesystem&) = delete;
  SmallFilesystem& operator=(const SmallFilesystem&) = delete;

  bool mounted = false;
  std::string error;  // why it could not be mounted

 private:
  std::filesystem::path where;
};
}  // namespace

TEST(PlxhostFiles, OutputsLandTogetherOrNotAtAll) {
  struct Case {
    std::vector<std::string> arguments;
    RunOptions options;
    int status;
    std::string message;
    std::set<std::string> written;
  };
  RunOptions closed;
  closed.outputClosed = true;
  const Case cases[] = {
      // The plot fails as it is put in place: the sound, complete, is not.
      {{"render", "--input", "in.wav", "--output", "keep.wav", "--plot", "/dev/full"}, {}, 1,
       "cannot write '/dev/full': No space left on device", {}},
      {{"render", "--seconds", "30", "--output", "keep.wav", "--plot", "-"}, closed, 1,
       "cannot write standard output: it is closed", {}},
      // Nothing written to the null device can be lost; one stream, twice, is garbled.
      {{"render", "--input", "in.wav", "--output", "/dev/null", "--plot", "/dev/null"}, {}, 0,
       "wrote /dev/null", {}},
      {{"render", "--input", "in.wav", "--output", "/dev/stdout", "--plot", "-"}, {}, 2,
       "name the same file", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.arguments).substr(0, 120));
    ScratchFolder folder;
    makeFixture(folder);
    const std::map<std::string, std::string> before = folder.contents();
    RunResult run = runPlxhostWith(c.options, c.arguments, folder.root().string());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_TRUE(contains(run.err + run.out, c.message)) << run.err;
    if (c.status != 0) {
      EXPECT_FALSE(rendered(run)) << run.err;
    }
    expectOnlyWritten(before, folder.contents(), c.written);
  }

  // Standard output, by either name, through a pipe.
  ScratchFolder folder;
  makeFixture(folder);
  RunResult run;
  RunOptions piped;
  piped.outputPiped = true;
  for (const char* name : {"/dev/stdout", "-"}) {
    SCOPED_TRACE(name);
    run = runPlxhostWith(piped, {"render", "--input", "in.wav", "--output", name},
                         folder.root().string());
    ASSERT_EQ(run.status, 0) << run.err;
    writeText(folder.path("piped.wav"), run.rawOut);
    EXPECT_EQ(readSound(folder.path("piped.wav")).frames(), 4000);
    // The report goes with the errors, not into the sound.
    EXPECT_FALSE(contains(run.rawOut, "wrote")) << run.err;
    EXPECT_TRUE(contains(run.err, std::string("wrote ") + name)) << run.err;
  }

  // A reader that leaves early (head -c10): an error in words, not SIGPIPE.
  // Two seconds of sound are more than the pipe holds.
  piped.pipeReadLimit = 10;
  run = runPlxhostWith(piped, {"render", "--seconds", "2", "--output", "-"},
                       folder.root().string());
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(contains(run.err, "cannot write standard output: Broken pipe")) << run.err;
}

TEST(PlxhostFiles, AReplacedFileKeepsWhatItWas) {
  if (!mayUseNobody()) GTEST_SKIP() << "needs root, runuser and the user nobody";
  ScratchFolder folder;
  makeFixture(folder);
  for (const auto& file : std::filesystem::directory_iterator(folder.root()))
    chmod(file.path().c_str(), 0755);
  auto render = [&](const std::string& user, const std::string& output,
                    const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = {"render", "--input", "in.wav", "--output", output};
    arguments.insert(arguments.end(), more.begin(), more.end());
    RunOptions options;
    options.user = user;
    return runPlxhostWith(options, arguments, folder.root().string());
  };
  auto identity = [](const std::string& path) {
    struct stat status = {};
    stat(path.c_str(), &status);
    return status;
  };

  // Root replacing another user's file gives it back to its owner.
  const std::string theirs = folder.path("theirs.wav");
  writeText(theirs, "nobody's own file");
  ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(theirs.c_str(), 0664), 0);
  RunResult run = render("", "theirs.wav");
  ASSERT_EQ(run.status, 0) << run.err;
  struct stat status = identity(theirs);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(status.st_mode & 07777, 0664u);
  EXPECT_EQ(readSound(theirs).frames(), 4000);

  // A file with two names keeps both, each with the new content.
  const std::string linked = folder.path("linked.wav"), other = folder.path("other-name.wav");
  writeText(linked, "the user's own file");
  ASSERT_EQ(link(linked.c_str(), other.c_str()), 0);
  run = render("", "linked.wav");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(identity(linked).st_ino, identity(other).st_ino);
  EXPECT_EQ(readSound(other).frames(), 4000);

  // Folders where nobody may not replace root's files, holding files nobody
  // may write: written in place, as cp writes them; and where nobody may not
  // write the file either, or make one, refused before any rendering.
  struct Folder {
    const char* name;
    mode_t mode;
    std::vector<const char*> refused;
  };
  for (const Folder& f : {Folder{"locked", 0755, {"shut.wav", "new.wav"}},
                          Folder{"sticky", 01777, {"shut.wav"}}}) {
    SCOPED_TRACE(f.name);
    const std::filesystem::path place = folder.root() / f.name;
    std::filesystem::create_directory(place);
    ASSERT_EQ(chmod(place.c_str(), f.mode), 0);
    const std::string open = (place / "open.wav").string(), shut = (place / "shut.wav").string();
    writeText(open, "a file anyone may write");
    writeText(shut, "a file only root may write");
    ASSERT_EQ(chmod(open.c_str(), 0666), 0);
    ASSERT_EQ(chmod(shut.c_str(), 0644), 0);
    const ino_t before = identity(open).st_ino;
    run = render("nobody", std::string(f.name) + "/open.wav");
    if (contains(run.err, "Permission denied") && !contains(run.err, "open.wav"))
      GTEST_SKIP() << "nobody cannot run the built plxhost here: " << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(identity(open).st_ino, before);
    EXPECT_EQ(readSound(open).frames(), 4000);
    for (const char* refused : f.refused) {
      const std::string name = std::string(f.name) + "/" + refused;
      run = runPlxhostAs("nobody", {"render", "--seconds", "30", "--output", name},
                         folder.root().string());
      EXPECT_EQ(run.status, 1) << run.err;
      EXPECT_TRUE(contains(run.err, "cannot write '" + name + "': Permission denied")) << run.err;
      EXPECT_FALSE(rendered(run)) << run.err;
    }
    EXPECT_EQ(readFile(shut), "a file only root may write");
    EXPECT_FALSE(std::filesystem::exists(place / "new.wav"));
  }
}

TEST(PlxhostFiles, AFullFilesystemIsNamedAsTheCause) {
  ScratchFolder folder, full;
  makeFixture(folder);
  // Room for a few pages: less than the render's 32 KB of samples.
  const SmallFilesystem small(full.root());
  if (!small.mounted) GTEST_SKIP() << "cannot mount a small filesystem here: " << small.error;
  struct Case {
    std::string output;
    bool temporaryThere;
    std::string message;
  };
  const std::string inFull = (full.root() / "out.wav").string();
  const Case cases[] = {
      {"/dev/null", true,
       "cannot write '/dev/null': it gathers first in the temporary folder " +
           full.root().string() + ", which cannot take it: No space left on device"},
      {inFull, false, "cannot write '" + inFull + "': No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    RunOptions options;
    if (c.temporaryThere) options.temporaryFolder = full.root().string();
    RunResult run = runPlxhostWith(options, {"render", "--input", "in.wav", "--output", c.output},
                                   folder.root().string());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(contains(run.err, c.message)) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(full.root()));
  }
}
#endif

#ifndef _WIN32
namespace {
bool sameInode(const std::string& a, const std::string& b) {
  struct stat first, second;
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_ino == second.st_ino;
}
}  // namespace

TEST(PlxhostFiles, AFullDiskDuringAWriteInPlacePutsTheOldTakeBack) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> faults;
    std::string message;
    bool leftChanged;  // the old take is left in the temporary folder, under a name
  };
  const Case cases[] = {
      {"the disk fills midway", {{"PLXHOST_FULL_FILE", "old.wav"}},
       "cannot write 'old.wav': No space left on device; its old content was put back", false},
      {"the device then fails",
       {{"PLXHOST_FULL_FILE", "old.wav"}, {"PLXHOST_BROKEN_AFTER_FULL", "1"}},
       "cannot write 'old.wav': No space left on device; putting its old content back failed "
       "too (Input/output error), so it is left holding part of the new take; its old content "
       "is in ",
       true},
  };
  const std::string take = oldTake(8192);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder, temporary;
    writeSound(folder.path("in.wav"), tone(8000, 4000, 0.5), SampleFormat::Pcm16);
    writeText(folder.path("old.wav"), take);
    ASSERT_EQ(link(folder.path("old.wav").c_str(), folder.path("other.wav").c_str()), 0);
    const std::map<std::string, std::string> before = folder.contents();
    RunOptions options = withFileFaults(c.faults);
    options.temporaryFolder = temporary.root().string();
    RunResult run = runPlxhostWith(options, {"render", "--input", "in.wav", "--output", "old.wav"},
                                   folder.root().string());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(contains(run.err, c.message)) << run.err;
    EXPECT_TRUE(sameInode(folder.path("old.wav"), folder.path("other.wav")));
    const std::map<std::string, std::string> left = temporary.contents();
    if (!c.leftChanged) {
      expectOnlyWritten(before, folder.contents(), {});
      EXPECT_TRUE(left.empty());
      continue;
    }
    EXPECT_EQ(readFile(folder.path("old.wav")).compare(0, 4, "RIFF"), 0);
    ASSERT_EQ(left.size(), 1u);
    const std::string kept = (temporary.root() / left.begin()->first).string();
    EXPECT_EQ(left.begin()->first.compare(0, 12, "old.wav.old-"), 0) << kept;
    EXPECT_EQ(left.begin()->second, take);
    EXPECT_TRUE(contains(run.err, c.message + kept)) << run.err;
  }
}

TEST(PlxhostFiles, AWriteInPlaceThatCannotFitIsRefusedBeforeItChangesAnything) {
  ScratchFolder folder, full;
  writeSound(folder.path("in.wav"), tone(8000, 4000, 0.5), SampleFormat::Pcm16);
  // Four pages: room for the two old takes, not for the 32 KB of a render.
  const SmallFilesystem small(full.root());
  if (!small.mounted)
    GTEST_SKIP() << "needs a small filesystem, which only root may mount: " << small.error;
  const std::string take = oldTake(4096);
  // A file with another name, and a file anyone may write in a folder only
  // root may write in, written by nobody.
  const std::filesystem::path linked = full.root() / "old.wav", shared = full.root() / "shared.wav";
  writeText(linked.string(), take);
  ASSERT_EQ(link(linked.c_str(), (full.root() / "other.wav").c_str()), 0);
  writeText(shared.string(), take);
  ASSERT_EQ(chmod(shared.c_str(), 0666), 0);
  ASSERT_EQ(chmod(full.root().c_str(), 0755), 0);
  struct Case {
    std::filesystem::path target;
    std::string user;
  };
  for (const Case& c : {Case{linked, ""}, Case{shared, "nobody"}}) {
    SCOPED_TRACE(c.target.string());
    if (!c.user.empty() && !mayUseNobody()) {
      std::printf("runuser and the user nobody are needed for %s; that case is skipped\n",
                  c.target.c_str());
      continue;
    }
    const std::map<std::string, std::string> before = full.contents();
    RunOptions options;
    options.user = c.user;
    RunResult run = runPlxhostWith(options,
                                   {"render", "--input", "in.wav", "--output", c.target.string()},
                                   folder.root().string());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(contains(run.err, "cannot write '" + c.target.string() +
                                      "': No space left on device for its "))
        << run.err;
    EXPECT_TRUE(contains(run.err, " bytes; it is as it was")) << run.err;
    expectOnlyWritten(before, full.contents(), {});
  }
  EXPECT_TRUE(sameInode(linked.string(), (full.root() / "other.wav").string()));
}
#endif

#ifndef _WIN32
TEST(PlxhostFiles, ARenderLongerThanItsFormatHoldsIsRefusedBeforeItStarts) {
  // A sparse RF64 input of 2^36 frames of 16-bit mono, one more than FLAC
  // counts: its header is all that is read before the refusal.
  ScratchFolder folder;
  const uint64_t frames = uint64_t{1} << 36, dataBytes = frames * 2;
  std::string header = "RF64";
  auto put = [&](uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) header += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(0xFFFFFFFFu, 4);
  header += "WAVEds64";
  put(28, 4);
  put(4 + 36 + 24 + 8 + dataBytes, 8);  // the RIFF size: all after its own 8 bytes
  put(dataBytes, 8);
  put(frames, 8);
  put(0, 4);
  header += "fmt ";
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(8000, 4);
  put(16000, 4);
  put(2, 2);
  put(16, 2);
  header += "data";
  put(0xFFFFFFFFu, 4);
  const std::string input = folder.path("long.wav");
  writeText(input, header);
  ASSERT_EQ(truncate(input.c_str(), static_cast<off_t>(header.size() + dataBytes)), 0)
      << std::strerror(errno);
  RunResult run = runPlxhost({"render", "--input", "long.wav", "--output", "o.flac", "--quiet"},
                             folder.root().string());
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(contains(run.err, "cannot write 'o.flac': its 68719476736 frames are more than "
                                "the file holds (68719476735)"))
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder.root() / "o.flac"));
}
#endif
