// The real DLL's editor under real input: the editor's end-to-end
// scenarios played through the system's pointer and keyboard, from a
// second thread while the editor's thread pumps its messages (and sits in
// the controls' drag loops), by the desktop's player of gestures; the
// host's wheel request with the pointer over a control, as Windows hosts
// send the wheel; and the splash picture against the headless drawing.
#include "editor/editor_layout.h"
#include "host/four_char_code.h"
#include "host/request_codes.h"
#include "tests/support/editor_image_file.h"
#include "tests/support/editor_reference_states.h"
#include "tests/support/editor_scenarios.h"
#include "tests/support/image_difference.h"
#include "tests/support/native_reference.h"
#include "tests/wine/editor_window_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
// A point of a control's rectangle, from its top-left corner.
Point inside(const Rect& r, int x, int y) { return Point(r.left + x, r.top + y); }

class WineEditor : public EditorUnderTest {
 public:
  std::string open() {
    const std::string problem = editor.openEditor();
    if (!problem.empty()) return problem;
    const std::string settled = editor.settlePointer();
    if (!settled.empty()) return "the display never caught up with the pointer: " + settled;
    editor.host.clearCalls();
    return "";
  }

  UserInput& user() override { return editor.user(); }
  std::vector<std::string> told() override { return editEvents(editor.host); }
  void forgetTold() override { editor.host.clearCalls(); }
  float parameter(int32_t index) override { return editor.getParameter(index); }
  Raster settledPicture() override {
    editor.settle();
    return editor.capture();
  }
  std::string turnWheel(Point at, int notches, bool overAControl) override {
    POINT p = editor.screenPoint(at.x, at.y);
    SetCursorPos(p.x, p.y);
    const intptr_t answer = editor.dispatch(REQ_VENDOR_SPECIFIC, fourCharCode("nvHo"), fourCharCode("Whee"),
                                            nullptr, static_cast<float>(notches));
    if (answer == (overAControl ? 1 : 0)) return "";
    return "the wheel request answered " + std::to_string(answer);
  }
  std::string awaitEditField() override {
    const DWORD editorThread = GetCurrentThreadId();
    auto focus = [editorThread] {
      GUITHREADINFO info{};
      info.cbSize = sizeof info;
      GetGUIThreadInfo(editorThread, &info);
      return info.hwndFocus;
    };
    if (editor.pumpUntil([&] {
          HWND edit = FindWindowExA(editor.frameWindow, nullptr, "EDIT", nullptr);
          return edit && focus() == edit;
        }))
      return "";
    char name[32] = "";
    GetClassNameA(focus(), name, sizeof name);
    return std::string("no edit field has the keyboard focus; it is on a window of class \"") + name +
           "\", and the foreground window is " + (GetForegroundWindow() == editor.hostWindow ? "the host's" : "another");
  }
  std::optional<bool> editFieldOpen() override {
    return FindWindowExA(editor.frameWindow, nullptr, "EDIT", nullptr) != nullptr;
  }

  EditorWindowHost editor;
};

class RealInput : public ::testing::TestWithParam<EditorScenario> {};

TEST_P(RealInput, Scenario) {
  WineEditor wine;
  ASSERT_EQ(wine.open(), "");
  playEditorScenario(wine, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Editor, RealInput, ::testing::ValuesIn(editorScenariosOn(OnWine)),
                         [](const testing::TestParamInfo<EditorScenario>& info) { return info.param.name; });
}  // namespace

TEST(RealInputSplash, TheSplashPictureShowsAndHides) {
  const char* directory = std::getenv("TREMBIX_EDITOR_REFERENCE_DIR");
  const EditorReferenceState* splash = findEditorReferenceState("splash");
  ASSERT_TRUE(directory && splash);
  const std::string path = std::string(directory) + "/" + editorReferenceFileName(*splash);
  if (!referenceExists(path)) TREMBIX_SKIP_WITHOUT_REFERENCE("reference picture at " + path);
  Raster reference(0, 0);
  ASSERT_TRUE(readEditorImage(path, reference)) << "the reference picture at " << path << " is malformed";
  WineEditor wine;
  ASSERT_EQ(wine.open(), "");
  const Raster beforeSplash = wine.settledPicture();
  std::string error;
  const Point logo = inside(editorLayout::splash.rect, 29, 7);
  ASSERT_TRUE(wine.user().click(logo.x, logo.y, 0, error)) << error;
  Raster after = wine.settledPicture();
  ImageDifference shown = differenceOf(after, reference, {editorLayout::splashTextLine});
  EXPECT_EQ(shown.count, 0u) << "the splash picture: " << shown.describe();
  ImageDifference text = differenceOf(after, beforeSplash, {});
  EXPECT_GT(text.count, 0u);

  // A click on the wave display while the picture is shown only hides it.
  const Point wave = inside(editorLayout::waveDisplay.rect, 85, 35);
  ASSERT_TRUE(wine.user().click(wave.x, wave.y, 0, error)) << error;
  after = wine.settledPicture();
  ImageDifference hidden = differenceOf(after, beforeSplash);
  EXPECT_EQ(hidden.count, 0u) << "after hiding: " << hidden.describe();
  EXPECT_EQ(wine.told(), std::vector<std::string>{});
}
