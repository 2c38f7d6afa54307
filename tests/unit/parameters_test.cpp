// Parameters, programs and every text the host reads of them.
#include "host/gui_editor_base.h"
#include "host/four_char_code.h"
#include "tests/support/plugin_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {
// Drives the plugin mostly through the host's dispatch requests and compares the names, units,
// texts and values that come back. The small helpers wrap single requests and pre-fill their
// buffers, so a request that writes nothing can be told from one that writes an empty text. Where
// notifications matter, a recording editor replaces the plugin's own and keeps each change in
// order of arrival. Each test builds a fresh plugin, so edits and renamed programs do not carry
// over to the next test.
struct Texts {
  std::string name, unit, text;
};

Texts textsOf(PluginInstance& plugin, int32_t index) {
  char name[64] = "x", unit[64] = "x", text[64] = "x";
  plugin.dispatch(REQ_GET_PARAM_NAME, index, 0, name);
  plugin.dispatch(REQ_GET_PARAM_UNIT, index, 0, unit);
  plugin.dispatch(REQ_GET_PARAM_TEXT, index, 0, text);
  return {name, unit, text};
}

std::string programName(PluginInstance& plugin) {
  char name[256] = "x";
  plugin.dispatch(REQ_GET_PROGRAM_NAME, 0, 0, name);
  return name;
}

// Asks for a program's name by index without selecting it. The caller can also take the request's
// answer, which tells a refused index (0, buffer left as it was) from a served one (1).
std::string programNameAt(PluginInstance& plugin, int32_t index, intptr_t* answer = nullptr) {
  char name[256] = "untouched";
  intptr_t a = plugin.dispatch(REQ_GET_PROGRAM_NAME_AT, index, 0, name);
  if (answer) *answer = a;
  return name;
}

// Takes the effect's editor's place and records what reaches it.
class RecordingEditor : public GuiEditorBase {
 public:
  explicit RecordingEditor(EffectBaseEx* owner) : GuiEditorBase(owner) {}
  void parameterChanged(int32_t index, float value) override { changes.emplace_back(index, value); }
  std::vector<std::pair<int32_t, float>> changes;
};

// Call this before the changes to be recorded. The new editor is given only the effect, and the
// tests rely on that being enough for it to receive the notifications. The returned pointer is for
// reading the record; the tests do not delete it.
RecordingEditor* replaceEditor(PluginInstance& plugin) {
  delete plugin.effect()->getEditorPointer();
  return new RecordingEditor(plugin.effect());
}
}  // namespace

TEST(Parameters, NewEffectRunsBarRampUp) {
  PluginInstance plugin;
  EXPECT_EQ(programName(plugin), "Bar Ramp Up");
  struct Expected {
    int32_t index;
    const char *name, *unit, *text;
  } rows[] = {
      {0, "WaveForm", "", "Saw pos."},   {1, "Depth", "%", "100"},
      {2, "Sync", "", "On"},             {3, "Speed", "Note", "1/1"},
      {4, "Input Level", "%", "100"},    {5, "Output Level", "%", "100"},
      {6, "Mix Level", "%", "100"},      {7, "Mono/Stereo", "", "Mono"},
      {8, "???", "???", "???"},          {-1, "???", "???", "???"},
  };
  // The last two rows lie just outside the range 0 to 7 and must answer with question marks, not
  // with a neighbour's text.
  for (const Expected& r : rows) {
    Texts t = textsOf(plugin, r.index);
    EXPECT_EQ(t.name, r.name) << r.index;
    EXPECT_EQ(t.unit, r.unit) << r.index;
    EXPECT_EQ(t.text, r.text) << r.index;
  }
}

TEST(Parameters, FactoryPrograms) {
  PluginInstance plugin;
  const char* names[] = {"Bar Ramp Up", "Swirl",   "Half Beat Off", "Bar Ramp Down",
                         "Distortion",  "Bouncer", "Switcher",      "Mover"};
  const char* speedTexts[] = {"1/1", "1/16", "1/1", "1/1", "44.0012", "6.0088", "1/2", "1/16 T"};
  const char* shapes[] = {"Saw pos.", "Sine", "Square", "Saw neg.", "Sine", "Sine", "Square", "Saw neg."};
  // WaveForm, Depth, Sync, Speed, Input Level, Output Level, Mix Level, Mono/Stereo.
  const float values[8][8] = {
      {0.5f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f},  {0.0f, 1.0f, 1.0f, 0.22f, 1.0f, 1.0f, 1.0f, 0.0f},
      {0.25f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f}, {0.75f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f},
      {0.0f, 1.0f, 0.0f, 0.88f, 1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.12f, 1.0f, 1.0f, 1.0f, 1.0f},
      {0.25f, 1.0f, 1.0f, 0.06f, 1.0f, 1.0f, 1.0f, 1.0f}, {0.75f, 0.63f, 1.0f, 0.6f, 1.0f, 1.0f, 1.0f, 1.0f},
  };
  for (int p = 0; p < 8; ++p) {
    plugin.setProgram(p);
    EXPECT_EQ(programName(plugin), names[p]);
    for (int32_t index = 0; index < 8; ++index) EXPECT_EQ(plugin.getParameter(index), values[p][index]) << p;
    EXPECT_EQ(textsOf(plugin, 3).text, speedTexts[p]) << p;
    EXPECT_EQ(textsOf(plugin, 0).text, shapes[p]) << p;
    EXPECT_EQ(textsOf(plugin, 7).text, p >= 4 ? "Stereo" : "Mono") << p;
  }
  EXPECT_EQ(textsOf(plugin, 1).text, "62");  // Mover's Depth 0.63 truncates
}

TEST(Parameters, ValueTexts) {
  PluginInstance plugin;
  // The waveform is value * 4 with the fraction dropped, and what falls outside 0 to 3 reads
  // Triangle: -0.2 gives -0.8 and so 0, Sine, but -0.25 gives -1. A synchronised speed is rounded
  // to the nearest of 18 notes: 0.03 * 17 = 0.51 picks note 1, "1/2". In Hz, four decimals are
  // shown only if they fit: 4999.0100 would need nine characters, so 4999 is shown. Whole numbers
  // beyond eight characters become Huge or -Huge.
  struct Case {
    int32_t index;
    float value;
    float sync;
    const char* text;
  } cases[] = {
      {0, 0.24f, 1, "Sine"},      {0, 0.25f, 1, "Square"},   {0, 0.75f, 1, "Saw neg."},
      {0, 0.9999f, 1, "Saw neg."}, {0, 1.0f, 1, "Triangle"}, {0, -0.2f, 1, "Sine"},
      {0, -0.25f, 1, "Triangle"}, {0, NAN, 1, "Triangle"},
      {1, 0.63f, 1, "62"},        {1, 0.6f, 1, "60"},         {1, 0.22f, 1, "21"},
      {1, -0.5f, 1, "-50"},       {1, NAN, 1, "NaN"},         {1, INFINITY, 1, "Huge"},
      {1, -1e20f, 1, "-Huge"},
      {2, 0.5f, 1, "Off"},        {2, 0.51f, 1, "On"},
      {3, 0.0f, 0, "0.0100"},     {3, 1.0f, 0, "50.0000"},    {3, 0.0f, 1, "1/1"},
      {3, 1.0f, 1, "1/32 D"},     {3, 1.5f, 1, "1/32 D"},     {3, -0.5f, 1, "1/1"},
      {3, 0.03f, 1, "1/2"},       {3, 5.0f / 17.0f, 1, "1/32"}, {3, NAN, 1, "1/1"},
      {3, NAN, 0, "NaN"},         {3, 1e9f, 0, "Huge"},       {3, -1e9f, 0, "-Huge"},
      {3, -2.0f, 0, "-99.9700"},  {3, 100.0f, 0, "4999"},     {3, 1e5f, 0, "4999000"},
      {1, 99999.99f, 1, "9999999"}, {1, 1e6f, 1, "Huge"},     {4, -1e5f, 1, "-Huge"},
      {7, 0.5f, 1, "Mono"},       {7, 1.0f, 1, "Stereo"},
  };
  for (const Case& c : cases) {
    // Sync goes first because it decides whether Speed reads as a note or in Hz. In the rows for
    // Sync itself, the next call overwrites it.
    plugin.setParameter(PARAM_SYNC, c.sync);
    plugin.setParameter(c.index, c.value);
    std::string text = textsOf(plugin, c.index).text;
    EXPECT_EQ(text, c.text) << c.index << " " << c.value;
    EXPECT_LE(text.size(), 8u) << "the host's buffer holds 8 characters";
  }
  plugin.setParameter(PARAM_SYNC, 0.0f);
  EXPECT_EQ(textsOf(plugin, 3).unit, "Hz");
}

TEST(Parameters, OutOfRangeIndexStoresNothingButReachesTheEditor) {
  PluginInstance plugin;
  RecordingEditor* editor = replaceEditor(plugin);
  plugin.setParameter(8, 0.7f);
  plugin.setParameter(-3, 0.2f);
  EXPECT_EQ(plugin.getParameter(8), 0.0f);
  EXPECT_EQ(plugin.getParameter(-3), 0.0f);
  // No valid parameter may have taken the stray value, as would happen if the index were clamped
  // or wrapped.
  for (int i = 0; i < 8; ++i) EXPECT_NE(plugin.getParameter(i), 0.7f);
  ASSERT_EQ(editor->changes.size(), 2u);
  // The editor gets the index exactly as the host passed it, out of range or not.
  EXPECT_EQ(editor->changes[0], std::make_pair(8, 0.7f));
  EXPECT_EQ(editor->changes[1], std::make_pair(-3, 0.2f));
}

TEST(Parameters, ProgramSwitchTellsTheEditorEveryValueInOrder) {
  PluginInstance plugin;
  RecordingEditor* editor = replaceEditor(plugin);
  plugin.setProgram(7);
  // The order is part of the expectation: Sync arrives before Speed, whose text and unit depend on
  // it.
  std::vector<std::pair<int32_t, float>> expected = {{2, 1.0f},  {7, 1.0f}, {0, 0.75f}, {3, 0.6f},
                                                     {1, 0.63f}, {4, 1.0f}, {5, 1.0f},  {6, 1.0f}};
  EXPECT_EQ(editor->changes, expected);
}

// An edit goes straight into the current program without a separate store step, so Depth 0.3 is
// still there after a visit to program 4, which has its own value.
TEST(Parameters, EditsBelongToTheirProgram) {
  PluginInstance plugin;
  plugin.setParameter(PARAM_DEPTH, 0.3f);
  plugin.setProgram(4);
  EXPECT_EQ(plugin.getParameter(1), 1.0f);
  plugin.setProgram(0);
  EXPECT_EQ(plugin.getParameter(1), 0.3f);
}

TEST(Parameters, RenamingAndListingPrograms) {
  PluginInstance plugin;
  std::string seventy(70, 'n');
  plugin.dispatch(REQ_SET_PROGRAM_NAME, 0, 0, const_cast<char*>(seventy.c_str()));
  // Names are cut to 64 characters, so six of the seventy are lost.
  EXPECT_EQ(programName(plugin), std::string(64, 'n'));

  plugin.setProgram(2);
  plugin.dispatch(REQ_SET_PROGRAM_NAME, 0, 0, const_cast<char*>("Init"));
  EXPECT_EQ(programName(plugin), "Init");
  plugin.setProgram(5);
  intptr_t answer = 0;
  // A listed "Init" gets its program's number, index 2 + 1 = 3, so that unnamed programs can be
  // told apart. The current program's name, read above, comes back without it.
  EXPECT_EQ(programNameAt(plugin, 2, &answer), "Init 3");
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(programNameAt(plugin, 1), "Swirl");
  EXPECT_EQ(programNameAt(plugin, 8, &answer), "untouched");
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(programNameAt(plugin, -1, &answer), "untouched");
  EXPECT_EQ(answer, 0);
  // Listing other programs' names must leave the selected program as it was.
  EXPECT_EQ(plugin.program(), 5);

  // Null texts from a host are tolerated.
  plugin.dispatch(REQ_SET_PROGRAM_NAME, 0, 0, nullptr);
  plugin.dispatch(REQ_GET_PROGRAM_NAME, 0, 0, nullptr);
  plugin.dispatch(REQ_GET_PARAM_TEXT, 0, 0, nullptr);
  EXPECT_EQ(programName(plugin), "Bouncer");
}

TEST(Parameters, TypedValues) {
  PluginInstance plugin;
  // Numbers typed for levels, depth and speed are percentages, limited to 0 to 1 after division by
  // 100: "150" gives 1 and "42.5" gives 0.425. Text that is no number, and "nan", give 0. The two
  // switches compare the typed number itself with 0.5, so "0.6" turns Sync on. The waveform
  // ignores typed text but still answers 1.
  struct Case {
    int32_t index;
    const char* text;
    float before;
    float after;
  } cases[] = {
      {1, "150", 0.5f, 1.0f},  {1, "-5", 0.5f, 0.0f},   {1, "abc", 0.5f, 0.0f},
      {1, "  42.5", 0.0f, 0.425f}, {3, "50", 0.0f, 0.5f}, {4, "nan", 0.5f, 0.0f},
      {5, "inf", 0.0f, 1.0f},  {7, "1", 0.0f, 1.0f},    {7, "0.5", 1.0f, 0.0f},
      {2, "0.6", 0.0f, 1.0f},  {0, "50", 0.3f, 0.3f},
  };
  for (const Case& c : cases) {
    // Except in the waveform row, the starting value differs from the expected one, so a request
    // that stored nothing would be noticed.
    plugin.setParameter(c.index, c.before);
    EXPECT_EQ(plugin.dispatch(REQ_TEXT_TO_PARAM, c.index, 0, const_cast<char*>(c.text)), 1) << c.text;
    EXPECT_FLOAT_EQ(plugin.getParameter(c.index), c.after) << c.index << " " << c.text;
  }
  EXPECT_EQ(textsOf(plugin, 7).text, "Mono");
  EXPECT_EQ(plugin.dispatch(REQ_TEXT_TO_PARAM, 8, 0, const_cast<char*>("1")), 0);
  // The answer depends on the index, not the text: a valid index with a null text still answers 1.
  EXPECT_EQ(plugin.dispatch(REQ_TEXT_TO_PARAM, 1, 0, nullptr), 1);
}

// Unlike setParameter(), a typed value changes the parameter without notifying the editor.
TEST(Parameters, TypedValuesDoNotReachTheEditor) {
  PluginInstance plugin;
  RecordingEditor* editor = replaceEditor(plugin);
  plugin.dispatch(REQ_TEXT_TO_PARAM, 1, 0, const_cast<char*>("20"));
  EXPECT_FLOAT_EQ(plugin.getParameter(1), 0.2f);
  EXPECT_TRUE(editor->changes.empty());
}

TEST(Parameters, VendorText) {
  PluginInstance plugin;
  char vendor[64] = "";
  EXPECT_EQ(plugin.dispatch(REQ_GET_VENDOR, 0, 0, vendor), 1);
  EXPECT_STREQ(vendor, "Norvalent");
  EXPECT_EQ(plugin.dispatch(REQ_GET_VENDOR, 0, 0, nullptr), 1);
}

// The code is passed once as the index and once as the value; both forms must answer 0, meaning
// not handled.
TEST(Parameters, OtherVendorRequestsAreNotTaken) {
  PluginInstance plugin;
  EXPECT_EQ(plugin.dispatch(REQ_VENDOR_SPECIFIC, fourCharCode("nvHo"), 1, nullptr, 1.0f), 0);
  EXPECT_EQ(plugin.dispatch(REQ_VENDOR_SPECIFIC, 0, fourCharCode("Whee"), nullptr, 1.0f), 0);
}
