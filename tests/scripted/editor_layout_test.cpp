// The built editor held against the design's table of where every control
// stands, what its tag is and which bitmaps it shows. Everything else takes
// the layout from editor/editor_layout.h; this table is typed out on its own
// so that a slip in that header is caught here.
#include "editor/modulator_editor.h"
#include "platform/headless/testing.h"
#include "tests/support/plugin_fixture.h"
#include "widgets/control_base.h"
#include "widgets/editor_frame.h"
#include "widgets/resource_bitmap.h"
#include "widgets/vertical_fader.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string describe(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

int32_t bitmapNumber(const ResourceBitmap* bitmap) { return bitmap ? bitmap->resourceId : 0; }
}  // namespace

TEST(EditorLayout, EveryControlStandsWhereTheTableSays) {
  struct Row {
    const char* control;
    int32_t tag;
    Rect rect;
    int32_t background;  // bitmap number, 0 for none
    int32_t handle;      // the faders' handle bitmap; 0 where not asked
  } const rows[] = {
      {"waveDisplay", 9999, Rect(15, 25, 202, 105), 1001, 0},
      {"shapeButtons[0]", 1000, Rect(16, 111, 50, 124), 1011, 0},
      {"shapeButtons[1]", 1001, Rect(54, 111, 88, 124), 1012, 0},
      {"shapeButtons[2]", 1002, Rect(92, 111, 126, 124), 1013, 0},
      {"shapeButtons[3]", 1003, Rect(130, 111, 164, 124), 1014, 0},
      {"shapeButtons[4]", 1004, Rect(168, 111, 202, 124), 1015, 0},
      {"depthKnob", 1, Rect(135, 155, 167, 187), 1001, 0},
      {"depthField", 101, Rect(136, 139, 165, 150), 0, 0},
      {"speedKnob", 3, Rect(48, 155, 80, 187), 1001, 0},
      {"speedField", 103, Rect(49, 139, 78, 150), 0, 0},
      {"noteMenu", 2001, Rect(49, 139, 78, 150), 0, 0},
      {"outputFader", 5, Rect(247, 60, 273, 188), 1002, 1003},
      {"outputField", 105, Rect(245, 39, 271, 50), 0, 0},
      {"inputFader", 4, Rect(215, 60, 241, 188), 1002, 1003},
      {"inputField", 104, Rect(212, 39, 238, 50), 0, 0},
      {"mixFader", 6, Rect(279, 60, 305, 188), 1002, 1003},
      {"mixField", 106, Rect(278, 39, 304, 50), 0, 0},
      {"monoStereoButton", 7, Rect(91, 154, 125, 167), 1007, 0},
      {"syncButton", 2, Rect(91, 171, 125, 184), 1008, 0},
  };
  HWND host = headless::createTopLevelWindow(400, 300);
  PluginInstance plugin;
  ASSERT_EQ(plugin.editorOpen(host), 1);
  auto* editor = static_cast<ModulatorEditor*>(plugin.effect()->getEditorPointer());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control);
    ControlBase* control = editor->getControl(row.tag);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->getTag(), row.tag);
    EXPECT_EQ(describe(control->bounds), describe(row.rect));
    EXPECT_EQ(bitmapNumber(control->getBackground()), row.background);
    if (row.handle) {
      EXPECT_EQ(bitmapNumber(static_cast<VerticalFader*>(control)->getHandleImage()), row.handle);
    }
  }

  // The splash view, whose pointer the editor does not keep: a click on the
  // logo makes it the modal view over the whole editor, and the next click
  // puts it back on the logo.
  EditorFrame* frame = editor->getEditorFrame();
  headless::pressMouse(frame->getWindow(), 40, 15);
  auto* splash = static_cast<ControlBase*>(frame->getModalView());
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->getTag(), 2000);
  EXPECT_EQ(bitmapNumber(splash->getBackground()), 1010);
  EXPECT_EQ(describe(splash->bounds), describe(Rect(0, 0, 320, 213)));
  headless::pressMouse(frame->getWindow(), 40, 15);
  EXPECT_EQ(frame->getModalView(), nullptr);
  EXPECT_EQ(describe(splash->bounds), describe(Rect(11, 8, 71, 23)));
  plugin.editorClose();
  DestroyWindow(host);
}
