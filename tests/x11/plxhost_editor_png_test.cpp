// plxhost editor --png with the Linux plug-in, whose editor shows only on an
// X11 display: the picture is drawn there and read back, the same as the
// headless build draws it; without a display, or
// asked for gestures, it says what it needs and writes nothing.
#include "tests/support/image_difference.h"
#include "tests/x11/x11_editor_session.h"
#include "tools/plxhost/tests/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// Runs the named plxhost with DISPLAY as given (null: unset), in a fresh
// folder, and reads back editor.png when it was written.
struct PngRun {
  RunResult run;
  Raster picture{0, 0};
  bool written = false;
};
PngRun runWith(const std::string& program, const char* display, std::vector<std::string> arguments) {
  const std::string savedProgram = std::getenv("PLXHOST") ? std::getenv("PLXHOST") : "";
  const std::string savedDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  const bool hadDisplay = std::getenv("DISPLAY") != nullptr;
  setenv("PLXHOST", program.c_str(), 1);
  if (display) setenv("DISPLAY", display, 1);
  else unsetenv("DISPLAY");
  ScratchFolder folder;
  arguments.insert(arguments.begin(), {"editor", "--png", "editor.png"});
  PngRun result;
  result.run = runPlxhost(arguments, folder.root().string());
  result.written = std::filesystem::exists(folder.path("editor.png"));
  if (result.run.status == 0 && result.written) result.picture = readPicture(folder.path("editor.png"));
  setenv("PLXHOST", savedProgram.c_str(), 1);
  if (hadDisplay) setenv("DISPLAY", savedDisplay.c_str(), 1);
  return result;
}

struct Host {
  const char* name;
  std::string program;
  std::vector<std::string> arguments;  // what makes it load the Linux plug-in
};
std::vector<Host> hostsOfTheLinuxPlugin() {
  const std::string plugin = std::getenv("TREMBIX_X11_PLUGIN") ? std::getenv("TREMBIX_X11_PLUGIN") : "";
  const std::string devPlxhost = std::getenv("PLXHOST") ? std::getenv("PLXHOST") : "";
  // The package's plxhost is built beside the Linux plug-in and finds it
  // there by itself.
  return {{"the package's plxhost", folderOf(plugin) + "/plxhost", {}},
          {"the build's plxhost given the Linux plug-in", devPlxhost, {"--plugin", plugin}}};
}
}  // namespace

TEST(PlxhostEditorPng, DrawnOnTheDisplayAsTheHeadlessBuildDrawsIt) {
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display) << "the test runs on a display of its own";
  const std::string devPlxhost = std::getenv("PLXHOST") ? std::getenv("PLXHOST") : "";
  for (const char* program : {"0", "5"}) {
    PngRun headless = runWith(devPlxhost, nullptr, {"--program", program, "--quiet"});
    ASSERT_EQ(headless.run.status, 0) << headless.run.err;
    for (const Host& host : hostsOfTheLinuxPlugin()) {
      SCOPED_TRACE(std::string(host.name) + ", program " + program);
      std::vector<std::string> arguments = host.arguments;
      arguments.insert(arguments.end(), {"--program", program});
      PngRun shown = runWith(host.program, display, arguments);
      ASSERT_EQ(shown.run.status, 0) << shown.run.err;
      EXPECT_NE(shown.run.out.find("on the display"), std::string::npos) << shown.run.out;
      const ImageDifference d = differenceOf(shown.picture, headless.picture);
      EXPECT_TRUE(d.sameSize && d.count == 0) << d.describe();
    }
  }
}

TEST(PlxhostEditorPng, WithoutADisplayOrAskedForGesturesItSaysWhyAndWritesNothing) {
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display);
  struct Case {
    const char* name;
    const char* display;
    std::vector<std::string> arguments;
    int status;
    const char* said;
  };
  const Case cases[] = {
      {"no display", nullptr, {}, 1, "there is none here: no display to show the editor on"},
      {"a display that refuses", ":9999", {}, 1, "cannot connect to the display ':9999'"},
      {"a click", display, {"--click", "33,117"}, 2, "--click 33,117: the Linux plug-in's editor takes gestures"},
  };
  for (const Host& host : hostsOfTheLinuxPlugin()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(host.name) + ", " + c.name);
      std::vector<std::string> arguments = host.arguments;
      arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
      PngRun run = runWith(host.program, c.display, arguments);
      EXPECT_EQ(run.run.status, c.status) << run.run.err;
      EXPECT_NE(run.run.err.find(c.said), std::string::npos) << run.run.err;
      EXPECT_FALSE(run.written);
    }
  }
}
