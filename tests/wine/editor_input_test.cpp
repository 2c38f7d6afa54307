// The real DLL's editor under real input: the editor's end-to-end
// scenarios played through the system's pointer and keyboard, from a
// second thread while the editor's thread pumps its messages (and sits in
// the controls' drag loops), by the desktop's player of gestures; the
// host's wheel request with the pointer over a control, as Windows hosts
// send the wheel; and the splash picture against the headless drawing.
#include "editor/editor_layout.h"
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

class RealInput : public ::testing::TestWithParam<EditorScenario> {};

TEST_P(RealInput, Scenario) {
  WineEditor wine;
  ASSERT_EQ(wine.openEditor(), "");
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
  ASSERT_EQ(wine.openEditor(), "");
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
