// The gain plxhost plots is the gain the effect applied: measured by its
// probe, it follows the song's tempo and position, and the heard effect's
// output is its input times that gain.
#include "tools/plxhost/hosting/effect_settings.h"
#include "tools/plxhost/hosting/hosted_effect.h"
#include "tools/plxhost/loader/plugin_library.h"
#include "tools/plxhost/plot/gain_probe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
std::unique_ptr<PluginLibrary> openPlugin() {
  std::string error;
  std::unique_ptr<PluginLibrary> library = PluginLibrary::open(locatePlugin("", error), error);
  EXPECT_NE(library, nullptr) << error;
  return library;
}

std::unique_ptr<HostedEffect> makeEffect(PluginLibrary& library, const EffectSettings& settings) {
  std::string error;
  std::unique_ptr<HostedEffect> effect = HostedEffect::create(library.entry(), error);
  EXPECT_NE(effect, nullptr) << error;
  if (effect) {
    EXPECT_TRUE(applySettings(*effect, settings, error)) << error;
  }
  return effect;
}

double fraction(double x) { return x - std::floor(x); }
}  // namespace

// "Bar Ramp Up" is a rising saw over a four-beat bar with the gain running
// from 0 to 2, so the gain at each frame follows from where the song is.
TEST(GainProbe, FollowsTheSongPosition) {
  struct Case {
    double tempo, start, rate;
    int32_t block;
    const char* monoStereo;
    double rightAhead;  // of the left, in bars
  };
  const Case cases[] = {
      {120.0, 0.0, 44100.0, 512, "0", 0.0},
      {90.0, 1.0, 48000.0, 100, "0", 0.0},
      {174.0, 6.5, 32000.0, 4096, "1", 0.25},
      {60.0, -2.0, 22050.0, 333, "1", 0.25},
  };
  std::unique_ptr<PluginLibrary> library = openPlugin();
  ASSERT_NE(library, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tempo << " BPM from beat " << c.start << " at "
                                    << c.rate << " Hz, blocks of " << c.block);
    EffectSettings settings;
    settings.program = "Bar Ramp Up";
    settings.assignments.push_back({std::string("Mono/Stereo=") + c.monoStereo, false});
    std::unique_ptr<HostedEffect> effect = makeEffect(*library, settings);
    ASSERT_NE(effect, nullptr);
    GainProbe probe(*effect);
    Transport song{c.tempo, c.start};
    probe.start(static_cast<float>(c.rate), c.block, song);

    // Three bars, long enough for the phase to drift if it were going to.
    const int64_t total = static_cast<int64_t>(3 * 4 * 60.0 / c.tempo * c.rate);
    std::vector<float> left(static_cast<size_t>(c.block)), right(left.size());
    double worst = 0.0;
    for (int64_t done = 0; done < total; done += c.block) {
      const int32_t n = static_cast<int32_t>(std::min<int64_t>(c.block, total - done));
      probe.measure(n, left.data(), right.data(), false);
      for (int32_t k = 0; k < n; ++k) {
        const double bars = (c.start + (done + k) * c.tempo / (60.0 * c.rate)) / 4.0;
        const double sides[2][2] = {{fraction(bars), left[k]},
                                    {fraction(bars + c.rightAhead), right[k]}};
        for (const auto& side : sides) {
          if (side[0] < 0.005 || side[0] > 0.995) continue;  // at the wrap either side is right
          worst = std::max(worst, std::fabs(side[1] - 2.0 * side[0]));
        }
      }
    }
    // The effect's float phase drifts by some table steps over three bars; a
    // tempo or position wrong by a percent would be off by several times this.
    EXPECT_LT(worst, 0.02);
  }
}

TEST(GainProbe, MeasuresTheGainTheHeardEffectApplies) {
  std::unique_ptr<PluginLibrary> library = openPlugin();
  ASSERT_NE(library, nullptr);
  EffectSettings settings;
  settings.program = "Switcher";
  settings.assignments.push_back({"Input Level=0.8", false});
  settings.assignments.push_back({"Mix Level=60", true});
  std::unique_ptr<HostedEffect> heard = makeEffect(*library, settings);
  std::unique_ptr<HostedEffect> measured = makeEffect(*library, settings);
  ASSERT_TRUE(heard && measured);

  const int32_t block = 256;
  const Transport song{133.0, 0.75};
  heard->start(44100.0f, block, song);
  GainProbe probe(*measured);
  probe.start(44100.0f, block, song);

  std::vector<float> in(block), outL(block), outR(block), gainL(block), gainR(block);
  float least = 10.0f, greatest = -10.0f;
  for (int b = 0; b < 400; ++b) {
    for (int32_t k = 0; k < block; ++k)
      in[k] = static_cast<float>(0.7 * std::sin(0.003 * (b * block + k)));
    heard->process(in.data(), in.data(), outL.data(), outR.data(), block, false);
    probe.measure(block, gainL.data(), gainR.data(), false);
    for (int32_t k = 0; k < block; ++k) {
      // The heard effect also adds its offset of 1e-7 before the gain.
      ASSERT_NEAR(outL[k], in[k] * gainL[k], 1e-6f * std::fabs(in[k]) + 3e-7f);
      ASSERT_NEAR(outR[k], in[k] * gainR[k], 1e-6f * std::fabs(in[k]) + 3e-7f);
      least = std::min({least, gainL[k], gainR[k]});
      greatest = std::max({greatest, gainL[k], gainR[k]});
    }
  }
  // A square at 60 % wet share over 80 % input: 0.32 off, 0.32 + 0.48 * 2 on.
  EXPECT_NEAR(least, 0.32f, 1e-6f);
  EXPECT_NEAR(greatest, 1.28f, 1e-6f);
}
