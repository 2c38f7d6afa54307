// plxhost run as a user runs it against what a user may hand it: outputs
// that name an input, links, devices, FIFOs, files they may not write,
// signals, damaged inputs and broken plug-ins. Each case runs in a fresh
// folder of real files, and afterwards every file the command was not asked
// to write holds the bytes it held before.
#include "tools/plxhost/tests/test_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <thread>
#ifndef _WIN32
#include <fcntl.h>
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

TEST(PlxhostFiles, ABarePluginNameIsTakenFromTheCurrentFolder) {
  const char* plugin = std::getenv("TREMBIX_PLUGIN");
  ASSERT_NE(plugin, nullptr);
  const std::filesystem::path library(plugin);
  RunResult run = runPlxhost({"info", "--plugin", library.filename().string()},
                             library.parent_path().string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.out, "Bar Ramp Up")) << run.out;
}

#ifdef _WIN32
TEST(PlxhostFiles, WindowsDevicesAndReadOnlyFiles) {
  ScratchFolder folder;
  makeFixture(folder);
  const std::map<std::string, std::string> before = folder.contents();
  // The null device is written in place; no file named NUL appears.
  RunResult run = runPlxhost({"render", "--input", "in.wav", "--output", "NUL"},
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
  }
}
#else
TEST(PlxhostFiles, AnInterruptedRenderLeavesNothing) {
  struct Case {
    int signal;
    int status;
  };
  const Case cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal);
    ScratchFolder folder;
    writeText(folder.path("keep.wav"), "the user's own file");
    const std::map<std::string, std::string> before = folder.contents();
    // An hour of the demo: far longer than the test waits.
    RunResult run = interruptPlxhost(
        {"render", "--seconds", "3600", "--output", "keep.wav", "--plot", "long.png"},
        folder.root().string(), ".partial", c.signal);
    EXPECT_EQ(run.status, c.status) << run.err;
    expectOnlyWritten(before, folder.contents(), {});
  }
}

TEST(PlxhostFiles, LinksKeepTheirPlaceAndFilesTheirPermissions) {
  ScratchFolder folder;
  makeFixture(folder);
  const std::string target = folder.path("keep.wav");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  std::filesystem::create_symlink("keep.wav", folder.root() / "to-keep.wav");
  RunResult run = runPlxhost({"render", "--input", "in.wav", "--output", "to-keep.wav"},
                             folder.root().string());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::is_symlink(folder.root() / "to-keep.wav"));
  EXPECT_EQ(readSound(target).frames(), 4000);
  struct stat status;
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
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
