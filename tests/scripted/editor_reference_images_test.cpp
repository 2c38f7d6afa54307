// The editor's pictures in the states the Windows build compares under Wine,
// drawn here by the headless platform and written for it.
#include "editor/editor_layout.h"
#include "editor/modulator_editor.h"
#include "platform/headless/testing.h"
#include "tests/support/editor_image_file.h"
#include "tests/support/editor_reference_states.h"
#include "tests/support/plugin_fixture.h"
#include "tools/image/headless_raster.h"
#include "widgets/editor_frame.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
using namespace editorLayout;

// Each call opens a new plug-in in its own host window, so no picture carries values over from the
// state drawn before it.
Raster drawState(const EditorReferenceState& state) {
  HWND host = headless::createTopLevelWindow(editorWidth, editorHeight);
  Raster result(0, 0);
  {
    // The inner scope destroys the plug-in before its host window goes; result is declared outside
    // so that the picture survives both.
    PluginInstance plugin;
    EXPECT_EQ(plugin.editorOpen(host), 1);
    MSG m;
    while (PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&m);
    plugin.editorIdle();
    // The changes come after the first paint and idle, so the picture also depends on the editor
    // redrawing the controls that changed.
    applyHostChanges(plugin, state);
    plugin.editorIdle();
    HWND frame = static_cast<ModulatorEditor*>(plugin.effect()->getEditorPointer())
                     ->getEditorFrame()
                     ->getWindow();
    if (state.splashShown) {
      headless::pressMouse(frame, centreOf(splash.rect).x, centreOf(splash.rect).y);
      plugin.editorIdle();
    }
    // The picture is copied while the editor is still open, because the frame window does not
    // outlive it.
    result = rasterOf(headless::imageOfWindow(frame));
  }
  DestroyWindow(host);
  return result;
}
}  // namespace

TEST(EditorReferenceImages, EveryStateIsDrawnAndWrittenExactly) {
  const char* directory = std::getenv("TREMBIX_EDITOR_IMAGES_OUT");
  for (const EditorReferenceState& state : editorReferenceStates()) {
    Raster image = drawState(state);
    ASSERT_EQ(image.width(), editorWidth) << state.name;
    ASSERT_EQ(image.height(), editorHeight) << state.name;
    // Without the environment variable the test only draws each state and checks its size; no file
    // is written.
    if (!directory) continue;
    std::string path = std::string(directory) + "/" + editorReferenceFileName(state);
    ASSERT_TRUE(writeEditorImage(path, image)) << path;
    // Reading the file back and comparing every pixel shows that the format loses nothing.
    Raster back(0, 0);
    ASSERT_TRUE(readEditorImage(path, back)) << path;
    EXPECT_EQ(back.pixels(), image.pixels()) << path;
  }
}

TEST(EditorReferenceImages, EachStateShowsOnlyWhatItChanged) {
  // Where each state differs from the new effect's picture: inside the
  // controls its changes move, and there in every one of them.
  struct Case {
    const char* state;
    std::vector<Rect> changed;
    std::vector<Rect> unchanged;
  };
  // The three level fields and faders together.
  const Rect levels(inputField.rect.left, inputField.rect.top, mixFader.rect.right, mixFader.rect.bottom);
  // Each changed rectangle needs at least one differing pixel and each unchanged one must have
  // none. Areas in neither list are not checked: host_changes, for instance, says nothing about
  // speedKnob.
  const Case cases[] = {
      {"free_stereo",
       {waveDisplay.rect, shapeButtons[2].rect, shapeButtons[0].rect, speedKnob.rect, speedField.rect,
        monoStereoButton.rect, syncButton.rect},
       {depthKnob.rect, depthField.rect, levels}},
      {"host_changes",
       {waveDisplay.rect, shapeButtons[3].rect, depthKnob.rect, depthField.rect, inputFader.rect,
        outputFader.rect, mixFader.rect, inputField.rect, monoStereoButton.rect, syncButton.rect},
       {splash.rect}},
      {"beyond_range", {waveDisplay.rect, shapeButtons[2].rect, depthKnob.rect}, {outputFader.rect}},
      {"splash", {splashShownRect}, {}},
  };
  // State names must exist in the reference table, since the lookup's result is dereferenced at
  // once.
  Raster fresh = drawState(*findEditorReferenceState("fresh"));
  ASSERT_EQ(fresh.pixels().size(), static_cast<size_t>(editorWidth) * editorHeight);
  // Stops at the first differing pixel. Right and bottom edges are exclusive, so a rectangle from
  // 135 to 167 covers columns 135 to 166.
  auto differs = [](const Raster& a, const Raster& b, const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (a.get(x, y) != b.get(x, y)) return true;
    return false;
  };
  for (const Case& c : cases) {
    Raster image = drawState(*findEditorReferenceState(c.state));
    // Equal pixel counts are required before differs reads both pictures at the same coordinates.
    ASSERT_EQ(image.pixels().size(), fresh.pixels().size()) << c.state;
    for (const Rect& r : c.changed)
      EXPECT_TRUE(differs(image, fresh, r)) << c.state << " at " << r.left << "," << r.top;
    for (const Rect& r : c.unchanged)
      EXPECT_FALSE(differs(image, fresh, r)) << c.state << " at " << r.left << "," << r.top;
  }
}
