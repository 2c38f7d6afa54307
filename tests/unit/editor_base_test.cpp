// The editor as the host reaches it through the effect's requests.
#include "host/four_char_code.h"
#include "tests/support/harness_editor.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/probe_effect.h"

#include <gtest/gtest.h>

TEST(EditorBase, HostReadsTheEditorRectangle) {
  PluginInstance plugin;
  EditorRect* rect = nullptr;
  EXPECT_EQ(plugin.dispatch(REQ_EDITOR_GET_RECT, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  // The host sees four 16-bit numbers in a row, so the order of the fields counts: 213 is the
  // height and 320 the width, with the origin at 0,0.
  const int16_t* edges = reinterpret_cast<const int16_t*>(rect);  // as the host reads it
  EXPECT_EQ(edges[0], 0);    // top
  EXPECT_EQ(edges[1], 0);    // left
  EXPECT_EQ(edges[2], 213);  // bottom
  EXPECT_EQ(edges[3], 320);  // right
  // With no place to store the pointer, the request answers 0.
  EXPECT_EQ(plugin.dispatch(REQ_EDITOR_GET_RECT, 0, 0, nullptr), 0);
}

TEST(EditorBase, AnEditorWithoutAWindowHasNoRectangle) {
  ProbeEffect effect;
  new KeyProbeEditor(&effect);
  // No rectangle has this address, so the null found afterwards must have been written by the
  // request.
  EditorRect* rect = reinterpret_cast<EditorRect*>(0x1);
  EXPECT_EQ(effect.dispatch(REQ_EDITOR_GET_RECT, 0, 0, &rect, 0.0f), 0);
  EXPECT_EQ(rect, nullptr);
}

TEST(EditorBase, KnobStyleAndKeys) {
  PluginInstance plugin;
  EXPECT_EQ(plugin.dispatch(REQ_EDITOR_KNOB_STYLE, 0, 2), 1);
  // The style is a global, not part of the plugin instance; setting 0 below also keeps it from
  // reaching later tests.
  EXPECT_EQ(knobStyle, 2);
  plugin.dispatch(REQ_EDITOR_KNOB_STYLE, 0, 0);
  EXPECT_EQ(knobStyle, 0);
  EXPECT_EQ(plugin.dispatch(REQ_EDITOR_KEY_DOWN, 65, 0, nullptr, 0.0f), -1);
  EXPECT_EQ(plugin.dispatch(REQ_EDITOR_KEY_UP, 65, 0, nullptr, 0.0f), -1);
}

// An update is a request that one idle pass uses up. None is pending before the opening, the
// opening leaves one, so two passes make one update, and a changed parameter asks for the next.
TEST(EditorBase, OpeningRequestsAnUpdateForTheFirstIdle) {
  ProbeEffect effect;
  HarnessEditor* editor = new HarnessEditor(&effect);
  EXPECT_EQ(effect.getEditorPointer(), editor);
  // Creating the editor is enough to set the flag by which the host knows of it.
  EXPECT_EQ(effect.getDescriptor()->flags & FLAG_HAS_EDITOR, FLAG_HAS_EDITOR);
  effect.dispatch(REQ_EDITOR_IDLE, 0, 0, nullptr, 0.0f);
  EXPECT_EQ(editor->updates, 0);
  EXPECT_EQ(effect.dispatch(REQ_EDITOR_OPEN, 0, 0, nullptr, 0.0f), 0);
  effect.dispatch(REQ_EDITOR_IDLE, 0, 0, nullptr, 0.0f);
  effect.dispatch(REQ_EDITOR_IDLE, 0, 0, nullptr, 0.0f);
  EXPECT_EQ(editor->updates, 1);
  editor->parameterChanged(1, 0.5f);
  effect.dispatch(REQ_EDITOR_IDLE, 0, 0, nullptr, 0.0f);
  EXPECT_EQ(editor->updates, 2);
}

TEST(EditorBase, WheelWithoutAnOpenWindowIsNotTaken) {
  PluginInstance plugin;
  // A wheel turn comes as a vendor request: two codes identify it and the float holds the
  // distance. Here 0 tells the host that nobody used it.
  EXPECT_EQ(plugin.dispatch(REQ_VENDOR_SPECIFIC, fourCharCode("nvHo"), fourCharCode("Whee"),
                            nullptr, 1.0f),
            0);
}
