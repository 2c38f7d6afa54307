// plxhost editor run as a user runs it: the picture it saves, what the
// host hears of clicks, drags, wheel turns, menus and typing, and the
// requests it refuses without leaving a picture behind.
#include "editor/editor_layout.h"
#include "tools/plxhost/tests/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Where the editor's controls stand in its window.
Box boxOf(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
const Box sineButton = boxOf(editorLayout::shapeButtons[0].rect);
const Box mixFader = boxOf(editorLayout::mixFader.rect);
const Box inputField = boxOf(editorLayout::inputField.rect);

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The value of the last automation of a parameter in plxhost's output, or
// -1 when there is none.
double lastAutomation(const std::string& out, const std::string& parameter) {
  const std::string mark = "automate " + parameter + " = ";
  size_t at = out.rfind(mark);
  return at == std::string::npos ? -1.0 : std::atof(out.c_str() + at + mark.size());
}

// Runs plxhost editor with the arguments, writing editor.png in a fresh
// folder, and reads the picture back.
struct EditorRun {
  RunResult run;
  Raster picture{0, 0};
};
EditorRun runEditor(std::vector<std::string> arguments) {
  ScratchFolder folder;
  arguments.insert(arguments.begin(), {"editor", "--png", "editor.png"});
  EditorRun result;
  result.run = runPlxhost(arguments, folder.root().string());
  if (result.run.status == 0) result.picture = readPicture(folder.path("editor.png"));
  return result;
}
}  // namespace

TEST(PlxhostEditor, PictureHasTheEditorsSizeAndShowsWhatAClickChanged) {
  EditorRun plain = runEditor({});
  ASSERT_EQ(plain.run.status, 0) << plain.run.err;
  EXPECT_EQ(plain.picture.width(), 320);
  EXPECT_EQ(plain.picture.height(), 213);
  EXPECT_FALSE(contains(plain.run.out, "automate")) << plain.run.out;

  EditorRun sine = runEditor({"--click", "33,117"});
  ASSERT_EQ(sine.run.status, 0) << sine.run.err;
  EXPECT_TRUE(contains(sine.run.out, "click 33,117\n  automate 0 WaveForm = 0\n")) << sine.run.out;
  EXPECT_TRUE(differsIn(sine.picture, plain.picture, sineButton));
  EXPECT_FALSE(differsIn(sine.picture, plain.picture, mixFader));
}

TEST(PlxhostEditor, FaderDragsAreBracketedByTheEdit) {
  struct Case {
    const char* drag;
    double value;  // where Mix Level ends
  };
  // The handle rests at the top, where a press at y 63 holds it; 119 pixels
  // of travel run from 1 to 0.
  const Case cases[] = {
      {"290,63:290,103", 1.0 - 40.0 / 119.0},
      {"290,63:290,103:shift", 1.0 - 4.0 / 119.0},  // fine: a tenth as far
      {"290,63:290,400", 0.0},                       // past the editor's edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    EditorRun dragged = runEditor({"--drag", c.drag});
    ASSERT_EQ(dragged.run.status, 0) << dragged.run.err;
    const std::string& out = dragged.run.out;
    size_t begin = out.find("begin edit 6 Mix Level"), first = out.find("automate 6 Mix Level");
    size_t end = out.find("end edit 6 Mix Level");
    ASSERT_NE(begin, std::string::npos) << out;
    ASSERT_NE(end, std::string::npos) << out;
    EXPECT_LT(begin, first);
    EXPECT_LT(out.rfind("automate 6 Mix Level"), end);
    EXPECT_NEAR(lastAutomation(out, "6 Mix Level"), c.value, 1e-5) << out;
  }
}

TEST(PlxhostEditor, TypedTextSetsTheValueAsTheHostWould) {
  EditorRun typed = runEditor({"--click", "225,44", "--type", "42", "--key", "enter"});
  ASSERT_EQ(typed.run.status, 0) << typed.run.err;
  EXPECT_TRUE(contains(typed.run.out, "key enter\n  automate 4 Input Level = 0.42\n"))
      << typed.run.out;
  // Field and fader then look as they do for the value set by the host.
  EditorRun set = runEditor({"--set", "Input Level=0.42"});
  ASSERT_EQ(set.run.status, 0) << set.run.err;
  EXPECT_EQ(typed.picture.pixels(), set.picture.pixels());

  // Not yet taken: nothing sent, and the open field shows in the picture.
  EditorRun open = runEditor({"--click", "225,44", "--type", "42"});
  ASSERT_EQ(open.run.status, 0) << open.run.err;
  EXPECT_FALSE(contains(open.run.out, "automate")) << open.run.out;
  EditorRun plain = runEditor({});
  EXPECT_TRUE(differsIn(open.picture, plain.picture, inputField));
}

TEST(PlxhostEditor, WheelMenuAndModifiersReachTheControls) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> printed;
  };
  const Case cases[] = {
      {{"--wheel", "64,171:2"}, {"wheel 64,171:2 (taken)\n", "automate 3 Speed = 0.111111\n"}},
      {{"--wheel", "5,205:1"}, {"wheel 5,205:1 (not taken)\n"}},
      {{"--choose", "9", "--click", "63,144"},
       {"automate 3 Speed = 0.470588\n", "the menu chose item 9 \"1/4 T\"\n"}},
      {{"--choose", "6", "--click", "63,144"}, {"the menu has no item 6 to choose"}},
      {{"--click", "290,100:ctrl"}, {"automate 6 Mix Level = 0.5\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
    EditorRun run = runEditor(c.arguments);
    ASSERT_EQ(run.run.status, 0) << run.run.err;
    for (const std::string& line : c.printed)
      EXPECT_TRUE(contains(run.run.out, line)) << "no '" << line << "' in\n" << run.run.out;
    if (c.printed.size() == 1 && !contains(c.printed[0], "automate")) {
      EXPECT_FALSE(contains(run.run.out, "automate")) << run.run.out;
    }
  }
  EditorRun quiet = runEditor({"--quiet", "--click", "33,117"});
  ASSERT_EQ(quiet.run.status, 0) << quiet.run.err;
  EXPECT_EQ(quiet.run.out, "");
}

TEST(PlxhostEditor, BadRequestsFailAndLeaveNoPicture) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"--click", "320,10"}, 2, "lies outside the editor"},
      {{"--drag", "-1,5:10,10"}, 2, "lies outside the editor"},
      {{"--click", "10"}, 2, "--click takes X,Y"},
      {{"--click", "10,10:meta"}, 2, "--click takes"},
      {{"--drag", "10,10"}, 2, "--drag takes"},
      {{"--drag", "10,10:20,20:right"}, 2, "--drag takes"},
      {{"--wheel", "64,171"}, 2, "--wheel takes"},
      {{"--wheel", "64,171:nan"}, 2, "--wheel takes"},
      {{"--key", "space"}, 2, "--key takes"},
      {{"--choose", "-1"}, 2, "--choose takes"},
      {{"--type", ""}, 2, "option '--type' needs a value"},
      {{"--png", ""}, 2, "option '--png' needs a value"},
      {{"--program", "9"}, 2, "no program 9"},
      {{"--type", "42"}, 1, "nothing in the editor has the keyboard focus"},
      {{"--click", "33,117", "--key", "enter"}, 1, "keyboard focus"},
      {{"--choose", "9"}, 1, "--choose 9: no popup menu opened after it"},
      {{"--png", "nowhere/e.png"}, 1, "cannot write 'nowhere/e.png'"},
      {{"--png", "sub"}, 1, "it is a folder"},
      // A failed run must not cost a picture already there its content.
      {{"--png", "keep.png", "--choose", "3"}, 1, "no popup menu"},
  };
  ScratchFolder folder;
  writeText(folder.path("keep.png"), "the user's own file");
  std::filesystem::create_directory(folder.root() / "sub");
  const std::map<std::string, std::string> before = folder.contents();
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.begin(), "editor");
    std::string command;
    for (const std::string& a : arguments) command += " " + a;
    SCOPED_TRACE("plxhost" + command);
    RunResult run = runPlxhost(arguments, folder.root().string());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_TRUE(contains(run.err, c.message)) << run.err;
    EXPECT_EQ(folder.contents(), before);
  }
}
