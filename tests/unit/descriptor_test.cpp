// The record the host reads right after creating the effect, and its life.
#include "host/four_char_code.h"
#include "tests/support/plugin_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

// The version is asked once, before an effect exists, which is why the recorded call carries a
// null effect. The answer 0 ends the creation with null.
TEST(Descriptor, HostWithoutVersionGetsNoEffect) {
  FakeHost host;
  host.versionAnswer = 0;
  EXPECT_EQ(createPluginInstance(FakeHost::callback), nullptr);
  ASSERT_EQ(host.countOf(HOST_VERSION), 1);
  EXPECT_EQ(host.calls()[0].effect, nullptr);
}

TEST(Descriptor, FieldsAfterCreation) {
  PluginInstance plugin;
  ASSERT_NE(plugin.descriptor(), nullptr);
  const EffectDescriptor& d = *plugin.descriptor();
  EXPECT_EQ(d.magic, 0x506C7850);  // "PlxP"
  EXPECT_EQ(d.programCount, 8);
  EXPECT_EQ(d.parameterCount, 8);
  EXPECT_EQ(d.inputCount, 2);
  EXPECT_EQ(d.outputCount, 2);
  // The flags are compared as a whole, so an additional flag fails here as well as a lost one.
  EXPECT_EQ(d.flags, 0x19);
  EXPECT_EQ(d.reserved1, 0);
  EXPECT_EQ(d.reserved2, 0);
  EXPECT_EQ(d.initialDelay, 0);
  EXPECT_EQ(d.realtimeQuality, 0);
  EXPECT_EQ(d.offlineQuality, 0);
  EXPECT_EQ(d.ioRatio, 1.0f);
  EXPECT_EQ(d.hostData, 0);
  EXPECT_EQ(d.effectId, fourCharCode("Tre2"));
  // The first character goes into the highest byte: T, r, e, 2 are 0x54, 0x72, 0x65, 0x32. The
  // literal checks this order without relying on fourCharCode().
  EXPECT_EQ(d.effectId, 0x54726532);
  EXPECT_EQ(d.effectVersion, 1);
  EXPECT_NE(d.dispatchFn, nullptr);
  EXPECT_NE(d.processFn, nullptr);
  EXPECT_NE(d.processOverwriteFn, nullptr);
  EXPECT_NE(d.setParameterFn, nullptr);
  EXPECT_NE(d.getParameterFn, nullptr);
  // The host hands back only the descriptor, so this pointer has to lead to the object that the
  // descriptor belongs to.
  EffectBase* owner = static_cast<EffectBase*>(d.effectObject);
  EXPECT_EQ(owner->getDescriptor(), plugin.descriptor());
  const char zeros[60] = {};
  EXPECT_EQ(std::memcmp(d.futureSpace, zeros, sizeof zeros), 0);
}

TEST(Descriptor, EachCallOfTheEntryMakesAnIndependentEffect) {
  PluginInstance first, second;
  EXPECT_NE(first.descriptor(), second.descriptor());
  // Written by name and read by index, which also ties PARAM_DEPTH to 1. The second effect keeps
  // 1.0, so the values are not shared.
  first.setParameter(PARAM_DEPTH, 0.25f);
  EXPECT_EQ(first.getParameter(1), 0.25f);
  EXPECT_EQ(second.getParameter(1), 1.0f);
}

TEST(Descriptor, CloseAnswersOne) {
  PluginInstance plugin;
  EXPECT_EQ(plugin.close(), 1);
}

TEST(Descriptor, ParameterEntriesPassFloatsUnchanged) {
  PluginInstance plugin;
  // Two values lie outside 0 to 1 and the last is the smallest normal float. Comparing bytes shows
  // that nothing is clamped, rounded or flushed to zero on the way.
  const float values[] = {0.3f, -2.5f, 1e30f, 1.17549435e-38f};
  for (float v : values) {
    plugin.setParameter(PARAM_MIX_LEVEL, v);
    float back = plugin.getParameter(6);
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
  }
}
