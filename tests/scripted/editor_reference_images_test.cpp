// The editor's pictures in the states the Windows build compares under Wine,
// drawn here by the headless platform and written for it.
#include "editor/modulator_editor.h"
#include "platform/headless/testing.h"
#include "tests/support/editor_image_file.h"
#include "tests/support/editor_reference_states.h"
#include "tests/support/plugin_fixture.h"
#include "widgets/editor_frame.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
EditorImage drawState(const EditorReferenceState& state) {
  HWND host = headless::createTopLevelWindow(320, 213);
  EditorImage result;
  {
    PluginInstance plugin;
    EXPECT_EQ(plugin.dispatch(REQ_EDITOR_OPEN, 0, 0, host), 1);
    MSG m;
    while (PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&m);
    plugin.dispatch(REQ_EDITOR_IDLE);
    applyHostChanges(plugin.descriptor, state);
    plugin.dispatch(REQ_EDITOR_IDLE);
    HWND frame = static_cast<ModulatorEditor*>(plugin.effect()->getEditorPointer())
                     ->getEditorFrame()
                     ->getWindow();
    if (state.splashShown) {
      headless::pressMouse(frame, 40, 15);
      plugin.dispatch(REQ_EDITOR_IDLE);
    }
    headless::Image image = headless::imageOfWindow(frame);
    result.width = image.width;
    result.height = image.height;
    result.pixels = image.pixels;
  }
  DestroyWindow(host);
  return result;
}
}  // namespace

TEST(EditorReferenceImages, EveryStateIsDrawnAndWrittenExactly) {
  const char* directory = std::getenv("TREMBIX_EDITOR_IMAGES_OUT");
  for (const EditorReferenceState& state : editorReferenceStates()) {
    EditorImage image = drawState(state);
    ASSERT_EQ(image.width, 320) << state.name;
    ASSERT_EQ(image.height, 213) << state.name;
    if (!directory) continue;
    std::string path = std::string(directory) + "/" + editorReferenceFileName(state);
    ASSERT_TRUE(writeEditorImage(path, image)) << path;
    EditorImage back;
    ASSERT_TRUE(readEditorImage(path, back)) << path;
    EXPECT_EQ(back.pixels, image.pixels) << path;
  }
}

TEST(EditorReferenceImages, EachStateShowsOnlyWhatItChanged) {
  // Where each state differs from the new effect's picture: inside the
  // controls its changes move, and there in every one of them.
  struct Case {
    const char* state;
    std::vector<Rect> changed;
    std::vector<Rect> unchanged;
  } cases[] = {
      {"free_stereo",
       {{15, 25, 202, 105}, {92, 111, 126, 124}, {16, 111, 50, 124}, {48, 155, 80, 187},
        {49, 139, 78, 150}, {91, 154, 125, 167}, {91, 171, 125, 184}},
       {{135, 155, 167, 187}, {136, 139, 165, 150}, {212, 39, 305, 188}}},
      {"host_changes",
       {{15, 25, 202, 105}, {130, 111, 164, 124}, {135, 155, 167, 187}, {136, 139, 165, 150},
        {215, 60, 241, 188}, {247, 60, 273, 188}, {279, 60, 305, 188}, {212, 39, 238, 50},
        {91, 154, 125, 167}, {91, 171, 125, 184}},
       {{11, 8, 71, 23}}},
      {"beyond_range", {{15, 25, 202, 105}, {92, 111, 126, 124}, {135, 155, 167, 187}}, {{247, 60, 273, 188}}},
      {"splash", {{0, 0, 320, 213}}, {}},
  };
  EditorImage fresh = drawState(*findEditorReferenceState("fresh"));
  ASSERT_EQ(fresh.pixels.size(), 320u * 213u);
  auto differs = [](const EditorImage& a, const EditorImage& b, const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (a.at(x, y) != b.at(x, y)) return true;
    return false;
  };
  for (const Case& c : cases) {
    EditorImage image = drawState(*findEditorReferenceState(c.state));
    ASSERT_EQ(image.pixels.size(), fresh.pixels.size()) << c.state;
    for (const Rect& r : c.changed)
      EXPECT_TRUE(differs(image, fresh, r)) << c.state << " at " << r.left << "," << r.top;
    for (const Rect& r : c.unchanged)
      EXPECT_FALSE(differs(image, fresh, r)) << c.state << " at " << r.left << "," << r.top;
  }
}
