/*
 * Drives an effect through 600 pseudo-random blocks and collects its output. Each block draws a
 * length and at most one host event, fills the inputs, calls one of the two processing entries and
 * then moves the song position on. The callback and the renderer share the time record and its
 * availability flag at file scope, so only one session can run at a time.
 */
#include "tests/support/scripted_session.h"

#include "host/request_codes.h"
#include "host/time_info.h"

#include <cstdint>
#include <cstring>

namespace {
TimeInfo sessionTime;
bool timeAvailable = true;

// Integer-only pseudo-random numbers, identical on every platform.
struct Random {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state;
  }
  // Drops the low 8 bits, which repeat with short periods in a generator of this kind.
  uint32_t below(uint32_t n) { return (next() >> 8) % n; }
  // 24 bits fit a float exactly, so the result runs from 0 to just below 1.
  float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }
};

// A test signal built without the maths library: a few harmonic ramps and a
// little noise.
float signalAt(uint64_t frame, int channel, Random& noise) {
  // A ramp that wraps at 44100: on channel 0, frame 200 gives 44000 and frame 201 gives 44220 -
  // 44100 = 120.
  uint32_t a = static_cast<uint32_t>(frame * (channel ? 331 : 220)) % 44100;
  uint32_t b = static_cast<uint32_t>(frame * 553) % 44100;
  float saw = static_cast<float>(a) / 22050.0f - 1.0f;
  float saw2 = static_cast<float>(b) / 22050.0f - 1.0f;
  return 0.4f * saw + 0.2f * saw2 + 0.05f * (noise.unit() - 0.5f);
}
}  // namespace

intptr_t scriptedSessionHost(EffectDescriptor*, int32_t code, int32_t, intptr_t, void*, float) {
  if (code == HOST_VERSION) return 2400;
  if (code == HOST_GET_TIME_INFO) return timeAvailable ? reinterpret_cast<intptr_t>(&sessionTime) : 0;
  return 0;
}

std::vector<float> renderScriptedSession(EffectInstance& effect) {
  static const int32_t blockSizes[] = {1, 7, 32, 64, 100, 512, 1000, 4096, 333};
  // Separate generators keep the choice of events independent of how many noise samples the blocks
  // use.
  Random random{12345u};
  Random noise{999u};
  std::vector<float> output;
  std::vector<float> inL(4096), inR(4096), outL(4096), outR(4096);
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};

  // An earlier session leaves its own tempo, position and availability behind; each render must
  // start from the same state.
  std::memset(&sessionTime, 0, sizeof sessionTime);
  sessionTime.tempo = 120.0;
  sessionTime.quarterNotePosition = 0.0;
  timeAvailable = true;
  double sampleRate = 44100.0;

  effect.setSampleRate(44100.0f);
  effect.setBlockSize(4096);
  effect.setActive(true);

  uint64_t frame = 0;
  for (int block = 0; block < 600; ++block) {
    int32_t frames = blockSizes[random.below(9)];
    // Rebuilt for each block, so the transport-changed flag lasts for one block only.
    int32_t flags = TIME_POSITION_VALID | TIME_TEMPO_VALID;
    switch (random.below(24)) {
      case 0: effect.setProgram(random.below(8)); break;
      case 1: sessionTime.tempo = 60.0 + random.below(140); break;
      case 2: sessionTime.quarterNotePosition = random.below(64) * 0.25; flags |= TIME_TRANSPORT_CHANGED; break;
      case 3: sessionTime.quarterNotePosition = random.below(64) * 0.5; break;  // jump, no flag
      case 4: timeAvailable = !timeAvailable; break;
      case 5: effect.setActive(true); break;
      case 6:
        sampleRate = random.below(2) ? 48000.0 : 44100.0;
        effect.setSampleRate(static_cast<float>(sampleRate));
        break;
      default:
        if (random.below(3) == 0) {
          // Drawn one after the other: a call's arguments are evaluated in
          // no fixed order, and compilers for x86 and for ARM differ in it.
          // The value first, as the x86 builds always drew it.
          const float value = random.unit();
          effect.setParameter(static_cast<int32_t>(random.below(8)), value);
        }
        break;
    }
    sessionTime.timeFlags = flags;
    for (int32_t k = 0; k < frames; ++k) {
      inL[k] = signalAt(frame + k, 0, noise);
      inR[k] = signalAt(frame + k, 1, noise);
      // Nonzero and different per channel, so the output shows whether an entry added to the
      // buffer or replaced it.
      outL[k] = 0.125f;
      outR[k] = -0.125f;
    }
    if (random.below(2))
      effect.process(in, out, frames);
    else
      effect.processOverwrite(in, out, frames);
    output.insert(output.end(), outL.begin(), outL.begin() + frames);
    output.insert(output.end(), outR.begin(), outR.begin() + frames);
    frame += static_cast<uint64_t>(frames);
    // In quarter notes: 4096 frames at tempo 120 and 44100 Hz add 4096 * 2 / 44100, about 0.186.
    // It advances even while time is unavailable.
    sessionTime.quarterNotePosition += frames * (sessionTime.tempo / 60.0) / sampleRate;
  }
  return output;
}
