// The host's requests as the dispatchers answer them.
#include "host/request_codes.h"
#include "tests/support/fake_host.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/probe_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

// The arguments are deliberately odd (index 3, value 0x1FF, a null pointer, 3.7) because these
// answers must not depend on them. Codes without a meaning to the plugin, negative and very large
// ones included, answer 0. One instance takes all the requests in turn, so no request may disturb
// a later answer.
TEST(RequestDispatch, FixedAnswersOfThePlugin) {
  PluginInstance plugin;
  struct Case {
    int32_t code;
    intptr_t expected;
  } cases[] = {
      {REQ_IDENTIFY, 0x4E764566},
      {REQ_GET_METER, 0},
      {REQ_GET_STATE_BLOCK, 0},
      {REQ_SET_STATE_BLOCK, 0},
      {16, 0},
      {17, 0},
      {18, 0},
      {20, 0},
      {21, 0},
      {69, 0},
      {-1, 0},
      {0x7FFFFFFF, 0},
      {REQ_GET_INTERFACE_VERSION, 2200},
      {REQ_KEYBOARD_QUERY, 1},
      {REQ_GET_CATEGORY_COUNT, 1},
      {REQ_GET_CURRENT_MIDI_PROGRAM, -1},
      {REQ_GET_KIND, 0},
      {REQ_CAN_AUTOMATE, 1},
      {REQ_INPUT_CONNECTED, 1},
      {REQ_OUTPUT_CONNECTED, 1},
      {REQ_GET_TAIL, 0},
      {REQ_SET_BYPASS, 0},
      {REQ_COPY_PROGRAM, 0},
      {REQ_BEGIN_PROGRAM_CHANGE, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plugin.dispatch(c.code, 3, 0x1FF, nullptr, 3.7f), c.expected) << "code " << c.code;
}

// The program is read back after each refused number, since clamping or wrapping the number would
// also move away from program 5.
TEST(RequestDispatch, ProgramNumbersOutsideTheBankAreIgnored) {
  PluginInstance plugin;
  plugin.dispatch(REQ_SET_PROGRAM, 0, 5);
  EXPECT_EQ(plugin.dispatch(REQ_GET_PROGRAM), 5);
  for (intptr_t bad : {intptr_t{8}, intptr_t{-1}, intptr_t{1000}}) {
    EXPECT_EQ(plugin.dispatch(REQ_SET_PROGRAM, 0, bad), 0);
    EXPECT_EQ(plugin.dispatch(REQ_GET_PROGRAM), 5);
  }
}

// The rate travels in the float argument and the block size in the value. The combined request
// takes both at once, and answers 1.
TEST(RequestDispatch, SampleRateBlockSizeAndBoth) {
  PluginInstance plugin;
  plugin.dispatch(REQ_SET_SAMPLE_RATE, 0, 0, nullptr, 96000.0f);
  plugin.dispatch(REQ_SET_BLOCK_SIZE, 0, 64);
  EXPECT_EQ(plugin.effect()->getSampleRate(), 96000.0f);
  EXPECT_EQ(plugin.effect()->getBlockSize(), 64);
  EXPECT_EQ(plugin.dispatch(REQ_SET_BLOCK_AND_RATE, 0, 512, nullptr, 48000.0f), 1);
  EXPECT_EQ(plugin.effect()->getSampleRate(), 48000.0f);
  EXPECT_EQ(plugin.effect()->getBlockSize(), 512);
}

// These go through the descriptor's function pointer, the way a host calls. Any value but zero
// resumes, so 2 and -1 count as on.
TEST(RequestDispatch, ActivationCallsSuspendOrResume) {
  ProbeEffect effect;
  EffectDescriptor* d = effect.getDescriptor();
  d->dispatchFn(d, REQ_SET_ACTIVE, 0, 2, nullptr, 0.0f);
  d->dispatchFn(d, REQ_SET_ACTIVE, 0, 0, nullptr, 0.0f);
  d->dispatchFn(d, REQ_SET_ACTIVE, 0, -1, nullptr, 0.0f);
  EXPECT_EQ(effect.operations, (std::vector<std::string>{"resume", "suspend", "resume"}));
}

// The level is multiplied by 32767 and cut towards zero: 0.5 gives 16383.5, hence 16383. Levels
// above 1 are not held at 32767; 1e30 ends at the largest 32-bit integer. NaN answers 0, since
// converting it straight to an integer is undefined.
TEST(RequestDispatch, MeterLevelIsScaledAndTruncated) {
  ProbeEffect effect;
  struct Case {
    float level;
    intptr_t expected;
  } cases[] = {{0.0f, 0}, {1.0f, 32767}, {0.5f, 16383}, {-1.0f, -32767}, {NAN, 0}, {1e30f, INT32_MAX}};
  for (const Case& c : cases) {
    effect.meterLevel = c.level;
    EXPECT_EQ(effect.dispatch(REQ_GET_METER, 0, 0, nullptr, 0.0f), c.expected) << c.level;
  }
}

// The rectangle pointer starts as a marker that is compared but never followed. Finding it
// unchanged shows that the request wrote nothing.
TEST(RequestDispatch, BaseDefaultsWithoutAnEditor) {
  ProbeEffect effect;
  EditorRect* rect = reinterpret_cast<EditorRect*>(0x1);
  EXPECT_EQ(effect.dispatch(REQ_EDITOR_GET_RECT, 0, 0, &rect, 0.0f), 0);
  EXPECT_EQ(rect, reinterpret_cast<EditorRect*>(0x1));
  for (int32_t code : {REQ_EDITOR_OPEN, REQ_EDITOR_CLOSE, REQ_EDITOR_IDLE, REQ_EDITOR_KEY_DOWN,
                       REQ_EDITOR_KEY_UP, REQ_EDITOR_KNOB_STYLE})
    EXPECT_EQ(effect.dispatch(code, 0, 2, nullptr, 0.0f), 0) << code;

  // Unlike the product request below, this one does write to the caller's buffer: it leaves an
  // empty string there.
  char name[16] = "keep";
  effect.dispatch(REQ_SET_PROGRAM_NAME, 0, 0, name, 0.0f);
  EXPECT_STREQ(name, "");
  char product[16] = "untouched";
  EXPECT_EQ(effect.dispatch(REQ_GET_PRODUCT, 0, 0, product, 0.0f), 0);
  EXPECT_STREQ(product, "untouched");
  EXPECT_EQ(effect.dispatch(REQ_QUERY_CAPABILITY, 0, 0, const_cast<char*>("receivePlxTimeInfo"), 0.0f), 0);
  EXPECT_EQ(effect.dispatch(REQ_QUERY_CAPABILITY, 0, 0, nullptr, 0.0f), 0);
}

// The flags are compared whole, so setting the instrument flag may bring no other with it, and
// clearing it must leave none.
TEST(RequestDispatch, InstrumentFlagChangesTheKind) {
  ProbeEffect effect;
  EXPECT_EQ(effect.dispatch(REQ_GET_KIND, 0, 0, nullptr, 0.0f), 0);
  effect.setInstrument(true);
  EXPECT_EQ(effect.getDescriptor()->flags, FLAG_INSTRUMENT);
  EXPECT_EQ(effect.dispatch(REQ_GET_KIND, 0, 0, nullptr, 0.0f), 2);
  effect.setInstrument(false);
  EXPECT_EQ(effect.getDescriptor()->flags, 0);
}

// Constructing the editor attaches it to the effect, as the flag shows. The arguments are narrowed
// on the way: the value 0x1FF keeps its low eight bits, 0xFF, and the modifiers 3.7 become 3.
TEST(RequestDispatch, KeyRequestsReachTheEditorAsKeyEvents) {
  ProbeEffect effect;
  KeyProbeEditor* editor = new KeyProbeEditor(&effect);
  EXPECT_EQ(effect.getDescriptor()->flags & FLAG_HAS_EDITOR, FLAG_HAS_EDITOR);
  EXPECT_EQ(effect.dispatch(REQ_EDITOR_KEY_DOWN, 65, 0x1FF, nullptr, 3.7f), -1);
  ASSERT_EQ(editor->keys.size(), 1u);
  EXPECT_EQ(editor->keys[0].character, 65);
  EXPECT_EQ(editor->keys[0].virtualKey, 0xFF);
  EXPECT_EQ(editor->keys[0].modifiers, 3);
  EXPECT_EQ(effect.dispatch(REQ_EDITOR_KEY_UP, 1, 2, nullptr, 0.0f), -1);
  EXPECT_EQ(effect.dispatch(REQ_EDITOR_KNOB_STYLE, 0, 2, nullptr, 0.0f), 0);  // base editor
  // Modifiers that are not a number of any kind give none.
  effect.dispatch(REQ_EDITOR_KEY_DOWN, 0, 0, nullptr, NAN);
  // Too large for an integer, so it gives 0 and is not held at the maximum as a meter level is.
  // The key-up request above added nothing to the list, so these two presses are entries 1 and 2.
  effect.dispatch(REQ_EDITOR_KEY_DOWN, 0, 0, nullptr, 1e20f);
  ASSERT_EQ(editor->keys.size(), 3u);
  EXPECT_EQ(editor->keys[1].modifiers, 0);
  EXPECT_EQ(editor->keys[2].modifiers, 0);
}
