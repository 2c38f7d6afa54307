// plxhost run as a user runs it: the demo, info, files in and out, and the
// failures that must leave nothing behind.
#include "tests/support/native_reference.h"
#include "tools/plxhost/tests/test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {
// Root mean square of one channel; a sound without frames gives 0 instead of dividing by zero.
double rms(const Sound& sound, int channel) {
  double sum = 0.0;
  for (int64_t f = 0; f < sound.frames(); ++f) sum += sound.at(f, channel) * sound.at(f, channel);
  return sound.frames() ? std::sqrt(sum / sound.frames()) : 0.0;
}

// What plxhost render writes with no arguments.
const char* const demoFiles[] = {"trembix2-demo.wav", "trembix2-demo-gain.png"};

// An interleaved sine at half scale. The phase moves 0.01 radians a frame times the channel's
// number counted from 1, so two channels differ and the pitch in hertz depends on the rate. With 0
// frames the result still has a rate and channels but no samples.
Sound tone(int rate, int channels, int frames) {
  Sound sound;
  sound.sampleRate = rate;
  sound.channels = channels;
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      sound.samples.push_back(static_cast<float>(0.5 * std::sin(0.01 * f * (c + 1))));
  return sound;
}
}  // namespace

TEST(PlxhostRender, DemoWithoutArgumentsWritesTheSoundAndItsPlot) {
  ScratchFolder folder;
  RunResult run = runPlxhost({"render"}, folder.root().string());
  ASSERT_EQ(run.status, 0) << run.err;
  std::map<std::string, std::string> files = folder.contents();
  // An exact count also catches a file too many, such as a temporary one left behind.
  ASSERT_EQ(files.size(), 2u);
  ASSERT_TRUE(files.count(demoFiles[0]) && files.count(demoFiles[1]));

  Sound sound = readSound(folder.path(demoFiles[0]));
  EXPECT_EQ(sound.channels, 2);
  EXPECT_EQ(sound.sampleRate, 44100);
  // Eight seconds, 352800 frames.
  EXPECT_EQ(sound.frames(), 8 * 44100);
  EXPECT_EQ(sound.encoding, "32-bit float");
  float peak = 0.0f;
  for (float s : sound.samples) {
    // Checked for each sample because std::max(peak, NaN) returns peak, so a NaN would slip past
    // the peak test below.
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, std::fabs(s));
  }
  // A silent channel would pass the finite and peak checks; these floors catch it.
  EXPECT_GT(rms(sound, 0), 0.01);
  EXPECT_GT(rms(sound, 1), 0.01);
  EXPECT_LT(peak, 1.0f);

  Raster plot = readPicture(folder.path(demoFiles[1]));
  EXPECT_EQ(plot.width(), 1200);
  EXPECT_EQ(plot.height(), 700);
  // Both channels' curves: four ramps across the plot's full width.
  EXPECT_GT(pixelsOf(plot, {31, 119, 180}), 2000);
  // More than the 1200 pixels of a flat line one pixel thick across the whole picture.
  EXPECT_GT(pixelsOf(plot, {214, 39, 40}), 2000);

  // What the native build writes here is the reference for the Windows build.
  if (const char* out = std::getenv("PLXHOST_DEMO_OUT")) {
    // Copying with overwrite_existing lets the same folder take the files of repeated runs;
    // without it copy_file fails on a file already there.
    std::filesystem::create_directories(out);
    for (const char* name : demoFiles)
      std::filesystem::copy_file(folder.path(name), std::filesystem::path(out) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

TEST(PlxhostRender, DemoMatchesTheOtherBuildBitForBit) {
  // An unset variable means that no comparison was asked for. A folder that is named but lacks one
  // of the files is a different case and goes to the macro from native_reference.h.
  const char* reference = std::getenv("PLXHOST_DEMO_REFERENCE");
  if (!reference) GTEST_SKIP() << "no reference demo for this build";
  const std::filesystem::path theirs(reference);
  for (const char* name : demoFiles)
    if (!std::filesystem::exists(theirs / name))
      TREMBIX_SKIP_WITHOUT_REFERENCE(std::string(name) + " in " + reference);
  ScratchFolder folder;
  RunResult run = runPlxhost({"render"}, folder.root().string());
  ASSERT_EQ(run.status, 0) << run.err;

  const Sound mine = readSound(folder.path(demoFiles[0]));
  const Sound other = readSound((theirs / demoFiles[0]).string());
  // The loop below indexes both sounds by the size of one, so the sizes must agree first. The next
  // check keeps two empty sounds from passing as equal.
  ASSERT_EQ(mine.samples.size(), other.samples.size());
  ASSERT_GT(mine.samples.size(), 0u);
  // The size, an index no sample has, stands for no difference found yet.
  size_t differing = 0, first = mine.samples.size();
  // Compares bytes, not values: == would take 0.0 and -0.0 for equal, and a NaN for different from
  // itself.
  for (size_t i = 0; i < mine.samples.size(); ++i)
    if (std::memcmp(&mine.samples[i], &other.samples[i], sizeof(float)) != 0) {
      if (first == mine.samples.size()) first = i;
      ++differing;
    }
  // With two interleaved channels, index 7 is frame 3, channel 1. The message is built only when
  // the check fails, and then first is a real index.
  EXPECT_EQ(differing, 0u) << "first at frame " << first / 2 << ", channel " << first % 2 << ": "
                           << mine.samples[first] << " here, " << other.samples[first] << " there";

  const Raster myPlot = readPicture(folder.path(demoFiles[1]));
  const Raster theirPlot = readPicture((theirs / demoFiles[1]).string());
  // Both sizes must agree before the compared area, taken from one picture, fits the other.
  ASSERT_EQ(myPlot.width(), theirPlot.width());
  ASSERT_EQ(myPlot.height(), theirPlot.height());
  EXPECT_FALSE(differsIn(myPlot, theirPlot, {0, 0, myPlot.width(), myPlot.height()}));
}

TEST(PlxhostInfo, PrintsDescriptorParametersAndPrograms) {
  ScratchFolder folder;
  RunResult run = runPlxhost({"info"}, folder.root().string());
  ASSERT_EQ(run.status, 0) << run.err;
  // Each text is looked for on its own, so their order is free, but the spaces inside one, as
  // before 2200, are part of what is checked.
  for (const char* expected :
       {"PlxP", "Tre2", "interface version  2200", "Norvalent", "flags              0x19",
        "WaveForm", "Depth", "Sync", "Speed", "Input Level", "Output Level", "Mix Level",
        "Mono/Stereo", "Saw pos.", "1/1        Note", "Bar Ramp Up", "Swirl", "Half Beat Off",
        "Bar Ramp Down", "Distortion", "Bouncer", "Switcher", "Mover"})
    EXPECT_NE(run.out.find(expected), std::string::npos) << "no '" << expected << "' in\n"
                                                          << run.out;
  // The command only prints; a file in the folder would be a side effect.
  EXPECT_TRUE(folder.contents().empty());
}

TEST(PlxhostErrors, BadRequestsFailClearlyAndLeaveNoFile) {
  // A bare name is loaded from the current folder, not the loader's path.
#ifdef _WIN32
  const char* const notesHere = "cannot load '.\\notes.txt'";
#else
  const char* const notesHere = "cannot load './notes.txt'";
#endif
  struct Case {
    std::vector<std::string> arguments;
    // 2 where the command line itself is refused, 1 where its words are accepted but a file or the
    // plug-in fails.
    int status;
    const char* message;
  };
  // Some rows are near misses: Dept lacks one letter of a real name, 12x starts with a valid
  // number, and 1e39 is well formed but beyond the largest float, about 3.4e38.
  const Case cases[] = {
      {{"frobnicate"}, 2, "no command 'frobnicate'"},
      {{"render", "--bogus"}, 2, "unknown option '--bogus'"},
      {{"render", "--tempo"}, 2, "needs a value"},
      {{"render", "--tempo", "-5"}, 2, "--tempo"},
      {{"render", "--tempo", "fast"}, 2, "--tempo"},
      {{"render", "--block", "0"}, 2, "--block"},
      {{"render", "--block", "12x"}, 2, "--block"},
      {{"render", "--rate", "99"}, 2, "--rate"},
      {{"render", "--seconds", "nan"}, 2, "--seconds"},
      {{"render", "--format", "mp3"}, 2, "--format"},
      {{"render", "--quiet=yes"}, 2, "takes no value"},
      {{"render", "--program", "8"}, 2, "no program 8"},
      {{"render", "--program", "No Such"}, 2, "no program named 'No Such'"},
      {{"render", "--set", "Dept=0.5"}, 2, "no parameter named 'Dept'"},
      {{"render", "--set", "Depth"}, 2, "Name=value"},
      {{"render", "--set", "Depth=lots"}, 2, "not a number"},
      {{"render", "--set", "Depth=1e39"}, 2, "not a number"},
      {{"render", "--input", "in.wav"}, 2, "--output is needed"},
      {{"render", "--input", "in.wav", "--output", "o.wav", "--rate", "48000"}, 2, "demo signal"},
      {{"render", "--output", "x.wav", "--plot", "x.wav"}, 2, "same file"},
      {{"render", "--input", "missing.wav", "--output", "o.wav"}, 1, "cannot read 'missing.wav'"},
      {{"render", "--input", "notes.txt", "--output", "o.wav"}, 1, "cannot read 'notes.txt'"},
      {{"render", "--input", "empty.wav", "--output", "o.wav"}, 1, "'empty.wav' holds no audio"},
      {{"render", "--output", "nowhere/o.wav"}, 1, "cannot write 'nowhere/o.wav'"},
      {{"render", "--output", "sub"}, 1, "it is a folder"},
      {{"render", "--plot", "nowhere/p.png"}, 1, "cannot write 'nowhere/p.png'"},
      // An unwritable plot must not cost the file already there its content.
      {{"render", "--output", "keep.wav", "--plot", "nowhere/p.png"}, 1, "cannot write"},
      {{"info", "--plugin", "missing.so"}, 1, "no plug-in at 'missing.so'"},
      {{"info", "--plugin", "notes.txt"}, 1, notesHere},
      {{"render", "--plugin", "notes.txt"}, 1, notesHere},
  };
  ScratchFolder folder;
  // A readable input, so that the rows naming in.wav can fail only for their options.
  writeSound(folder.path("in.wav"), tone(8000, 1, 800), SampleFormat::Pcm16);
  // A proper WAV file with no frames, which sets the refusal of an empty sound apart from that of
  // an unreadable file.
  writeSound(folder.path("empty.wav"), tone(8000, 2, 0), SampleFormat::Pcm16);
  writeText(folder.path("notes.txt"), "not a sound");
  // The text is no sound, so any render over it, or a truncation, shows up in the comparison of
  // contents.
  writeText(folder.path("keep.wav"), "the user's own file");
  std::filesystem::create_directory(folder.root() / "sub");
  // Taken once, after the files above are in place. All cases share the folder, so whatever one of
  // them leaves behind also fails those after it.
  const std::map<std::string, std::string> before = folder.contents();

  for (const Case& c : cases) {
    std::string command;
    for (const std::string& a : c.arguments) command += " " + a;
    SCOPED_TRACE("plxhost" + command);
    RunResult run = runPlxhost(c.arguments, folder.root().string());
    // These are EXPECT, not ASSERT, so one failing case does not hide the rest.
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(folder.contents(), before);
  }
}

TEST(PlxhostRender, MonoInputPlaysOnBothChannels) {
  ScratchFolder folder;
  // One and a half seconds at 22050 frames a second.
  const Sound input = tone(22050, 1, 33075);
  writeSound(folder.path("mono.wav"), input, SampleFormat::Pcm16);
  // Read back because 16-bit storage rounds the samples. Half a step of 1/32768 is about 1.5e-5,
  // far above the 3e-7 allowed below, so comparing with the unrounded input would fail.
  const Sound stored = readSound(folder.path("mono.wav"));

  // With no wet share the effect passes the input through, so each side must
  // be the input itself, give or take the anti-denormal offset.
  RunResult run = runPlxhost(
      {"render", "--input", "mono.wav", "--output", "out.wav", "--set", "Mix Level=0"},
      folder.root().string());
  ASSERT_EQ(run.status, 0) << run.err;
  Sound output = readSound(folder.path("out.wav"));
  EXPECT_EQ(output.channels, 2);
  EXPECT_EQ(output.sampleRate, 22050);
  ASSERT_EQ(output.frames(), input.frames());
  for (int64_t f = 0; f < output.frames(); ++f) {
    // The two sides must be equal to the last bit; the tolerance applies only against the input.
    ASSERT_EQ(output.at(f, 0), output.at(f, 1)) << "frame " << f;
    ASSERT_NEAR(output.at(f, 0), stored.at(f, 0), 3e-7) << "frame " << f;
  }
  // A sine of amplitude 0.5 has an rms near 0.35, so this rules out having compared silence with
  // silence.
  EXPECT_GT(rms(output, 0), 0.1);
}

TEST(PlxhostRender, LongRendersReportProgress) {
  struct Case {
    const char* seconds;
    bool progress;
  };
  // 25 seconds at 8000 are 200000 frames, 2 seconds are 16000. The test fixes only that the first
  // is long enough for progress reports and the second is not, and leaves the limit between them
  // open.
  for (Case c : {Case{"25", true}, Case{"2", false}}) {
    SCOPED_TRACE(c.seconds);
    ScratchFolder folder;
    RunResult run = runPlxhost({"render", "--seconds", c.seconds, "--rate", "8000"},
                               folder.root().string());
    ASSERT_EQ(run.status, 0) << run.err;
    // Comparing with the flag tests both directions: the short render must print neither
    // percentage.
    EXPECT_EQ(run.err.find("50%") != std::string::npos, c.progress) << run.err;
    EXPECT_EQ(run.err.find("100%") != std::string::npos, c.progress) << run.err;
  }
}

TEST(PlxhostErrors, EveryOptionReadsNumbersByOneRule) {
  // Plain decimal with spaces around it, whatever the option; nothing else.
  struct Case {
    std::vector<std::string> options;
    const char* refusal;  // null where the value is taken
  };
  // The whole-number options refuse even values that are whole in another notation, as 256.0 and
  // 8e3 show. A negative Depth is taken, since the rule concerns how a number is written. The last
  // row is reported as '', so the spaces are gone before the value is judged.
  const Case cases[] = {
      {{"--tempo", " 120"}, nullptr},
      {{"--block", "256 "}, nullptr},
      {{"--start", "\t2.5e0 "}, nullptr},
      {{"--seconds", ".05"}, nullptr},
      {{"--rate", "+8000"}, nullptr},
      {{"--program", " 1 "}, nullptr},
      {{"--set", "Depth = 0.5"}, nullptr},
      {{"--set", "Depth=-5E-1"}, nullptr},
      {{"--start", "0x10"}, "--start takes"},
      {{"--block", "0x200"}, "--block takes"},
      {{"--tempo", "1 20"}, "--tempo takes"},
      {{"--tempo", "inf"}, "--tempo takes"},
      {{"--seconds", "nan"}, "--seconds takes"},
      {{"--start", "1e"}, "--start takes"},
      {{"--start", "."}, "--start takes"},
      {{"--start", "-"}, "--start takes"},
      {{"--block", "256.0"}, "--block takes"},
      {{"--rate", "8e3"}, "--rate takes"},
      {{"--program", "0x1"}, "no program named '0x1'"},
      {{"--set", "Depth=0x1p-1"}, "'0x1p-1' is not a number"},
      {{"--set", "Depth= "}, "'' is not a number"},
  };
  // Shared by all cases, so accepted renders also have to replace the o.wav and p.png of earlier
  // ones.
  ScratchFolder folder;
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"render", "--output", "o.wav", "--plot", "p.png"};
    // Short defaults keep each render quick; they are left out when the case sets the same option,
    // so that its value is the only one given.
    if (c.options[0] != "--seconds") arguments.insert(arguments.end(), {"--seconds", "0.05"});
    if (c.options[0] != "--rate") arguments.insert(arguments.end(), {"--rate", "8000"});
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    SCOPED_TRACE(c.options[0] + " '" + c.options[1] + "'");
    RunResult run = runPlxhost(arguments, folder.root().string());
    // A refused number is an error of the command line, hence 2.
    EXPECT_EQ(run.status, c.refusal ? 2 : 0) << run.err;
    if (c.refusal) {
      EXPECT_NE(run.err.find(c.refusal), std::string::npos) << run.err;
    }
  }
}

TEST(PlxhostOutput, AStandardOutputThatTakesNothingFailsEveryCommand) {
  struct Where {
    std::string path;
    const char* reason;
  };
  // Filled with the places this machine offers. Outside Windows the closed output is added without
  // a condition, so the test can be skipped only on Windows.
  std::vector<Where> places;
#ifdef _WIN32
  // Under Wine the Unix root is drive Z:, and its always-full device a full disk.
  const HANDLE full = CreateFileA("Z:\\dev\\full", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  // The handle only probes whether the device exists; it is closed at once because the runs are
  // given the path.
  if (full != INVALID_HANDLE_VALUE) {
    CloseHandle(full);
    places.push_back({"Z:\\dev\\full", "cannot write standard output"});
  }
#else
  if (access("/dev/full", W_OK) == 0)
    places.push_back({"/dev/full", "cannot write standard output: No space left on device"});
  // An empty path asks for a run whose standard output is closed.
  places.push_back({"", "cannot write standard output: it is closed"});
#endif
  if (places.empty()) GTEST_SKIP() << "no full device here";
  const std::vector<std::vector<std::string>> commands = {
      {"info"},
      {"help"},
      {"help", "render"},
      {"render", "--help"},
      {"--version"},
      // The report of a render goes to standard output.
      {"render", "--seconds", "0.05", "--rate", "8000", "--output", "o.wav"},
  };
  ScratchFolder folder;
  for (const Where& where : places)
    for (const std::vector<std::string>& arguments : commands) {
      SCOPED_TRACE((where.path.empty() ? "closed" : where.path) + ": " + arguments[0] +
                   (arguments.size() > 1 ? " " + arguments[1] : ""));
      RunResult run = runPlxhostWritingTo(where.path, arguments, folder.root().string());
      // Even the render, whose sound goes to a file, must fail when its report cannot be written.
      EXPECT_EQ(run.status, 1) << run.err;
      EXPECT_NE(run.err.find(where.reason), std::string::npos) << run.err;
    }
}

TEST(PlxhostOutput, ControlCharactersFromThePluginArePrintedEscaped) {
  // Every name and text of this plug-in is "A", a terminal's colour escape,
  // "B", a bell, a carriage return, "C", a C1 control in UTF-8, then "D".
  const char* plugin = std::getenv("PLXHOST_CONTROL_TEXT_PLUGIN");
  // The variable is required: without it the test fails instead of being skipped.
  ASSERT_NE(plugin, nullptr);
  // The doubled backslashes make this the visible text \x1B and so on. Only the control bytes are
  // replaced, one by one: the printable [31m stays, and the C1 control becomes two escapes.
  const std::string escaped = "A\\x1B[31mB\\x07\\x0DC\\xC2\\x9BD";
  struct Case {
    std::vector<std::string> arguments;
    int status;
    int escapes;  // how many of its names the command prints at least
  };
  const Case cases[] = {
      {{"info"}, 0, 8},
      {{"--version"}, 0, 2},
      {{"render", "--program", "none"}, 2, 1},
      {{"render", "--set", "0=0.5", "--seconds", "0.05", "--output", "o.wav"}, 0, 3},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0] + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
    std::vector<std::string> arguments = c.arguments;
    // Placed behind the first argument, so the command or --version stays in front.
    arguments.insert(arguments.begin() + 1, {"--plugin", plugin});
    RunResult run = runPlxhost(arguments, folder.root().string());
    EXPECT_EQ(run.status, c.status) << run.err;
    // Both streams are joined, because the refused program is reported on standard error and the
    // other cases print to standard output.
    const std::string printed = run.out + run.err;
    int found = 0;
    for (size_t at = printed.find(escaped); at != std::string::npos;
         at = printed.find(escaped, at + 1))
      ++found;
    EXPECT_GE(found, c.escapes) << printed;
    for (size_t i = 0; i < printed.size(); ++i) {
      const unsigned char byte = static_cast<unsigned char>(printed[i]);
      // A newline is the one control character allowed. Bytes from 0x80 up pass, as they may
      // belong to ordinary UTF-8 text, which is why the C1 control needs a check of its own.
      ASSERT_TRUE((byte >= 0x20 && byte != 0x7F) || byte == '\n') << "byte " << i << " of\n"
                                                                  << printed;
      // The pair 0xC2 0x9B is U+009B, which some terminals take as the start of an escape
      // sequence. The index is tested first so that a final 0xC2 does not read past the end.
      ASSERT_FALSE(byte == 0xC2 && i + 1 < printed.size() &&
                   static_cast<unsigned char>(printed[i + 1]) == 0x9B)
          << printed;
    }
  }
}

TEST(PlxhostRender, AnOutputsExtensionInAnyCaseSaysItsKind) {
#ifdef _WIN32
  const bool writesFlac = false;
#else
  const bool writesFlac = true;
#endif
  struct Case {
    const char* output;
    const char* magic;  // the file's first bytes; empty: refused
  };
  // Only the last extension counts, so o.wav.mp3 is refused although it contains .wav, and a name
  // without one becomes WAV. The FLAC row expects a file or a refusal depending on the platform.
  const Case cases[] = {
      {"o.wav", "RIFF"},
      {"o.wave", "RIFF"},
      {"O.WAV", "RIFF"},
      {"no-extension", "RIFF"},
      {"o.Flac", writesFlac ? "fLaC" : ""},
      {"o.aiff", ""},
      {"o.wav.mp3", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    // A new folder for each case, so the check for emptiness sees this run alone.
    ScratchFolder folder;
    // FLAC holds integer samples, so with pcm16 the same command serves the WAV and FLAC rows.
    RunResult run = runPlxhost({"render", "--seconds", "0.05", "--rate", "8000", "--format",
                                "pcm16", "--output", c.output, "--plot", "p.png"},
                               folder.root().string());
    if (!*c.magic) {
      EXPECT_EQ(run.status, 2) << run.err;
      // The refusal has to come before any output is made, the plot included.
      EXPECT_TRUE(folder.contents().empty());
      continue;
    }
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(folder.path(c.output)).substr(0, 4), c.magic);
    // 0.05 seconds at 8000 frames a second make 400.
    EXPECT_EQ(readSound(folder.path(c.output)).frames(), 400);
  }
}
