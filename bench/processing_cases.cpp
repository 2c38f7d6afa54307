/*
 * Lists the benchmark configurations and sets an instance up to run one. A CaseRun copies a case,
 * allocates buffers of its block size and calls configure once; each block then goes through the
 * instance, after automate has moved the levels if the case asks for it. configure also sets the
 * time the host serves, which is shared, so finish one run's blocks before configuring another
 * case.
 */
#include "bench/processing_cases.h"

#include "effect/parameters.h"
#include "effect/shapes.h"
#include "host/request_codes.h"

#include <cctype>
#include <iterator>

namespace bench {
namespace {
// A shape's name as a benchmark's: its letters in lower case ("Saw pos." is
// sawpos).
std::string benchName(const ShapeInfo& shape) {
  std::string name;
  for (const char* c = shape.name; *c; ++c)
    if (std::isalpha(static_cast<unsigned char>(*c))) name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return name;
}
TimeInfo steady = steadyTime(16.0, 120.0);

// The sine's further configurations, each in both entries, mono and stereo
// and every block size.
struct SineVariant {
  bool fastest;
  bool automated;
};
constexpr SineVariant sineVariants[] = {{true, false}, {false, true}};

// The levels the automation steps through, none 0; neighbours differ, the
// last from the first too.
constexpr float automatedInputLevels[] = {0.8f, 0.9f, 0.7f, 1.0f};
constexpr float automatedMixLevels[] = {0.6f, 0.95f, 0.75f, 0.85f};
constexpr int32_t automationCycle = 4;
// automate reads both tables with one step counter that wraps at automationCycle, so a shorter
// table would be read past its end.
static_assert(std::size(automatedInputLevels) == automationCycle && std::size(automatedMixLevels) == automationCycle);
}  // namespace

// The first flag set wins, synchronised before fastest before automated, so a second one would not
// show in the name. An overwriting mono case of 512 frames with fastest set ends in
// /free50/mono/512.
std::string ProcessingCase::name() const {
  const char* running = synchronised ? "sync" : fastest ? "free50" : automated ? "automated" : "free";
  return std::string(accumulate ? "process" : "overwrite") + "/" + benchName(shapes[shape]) + "/" + running + "/" +
         (stereo ? "stereo" : "mono") + "/" + std::to_string(frames);
}

const std::vector<int32_t>& blockSizes() {
  static const std::vector<int32_t> sizes = {32, 512, 4096};
  return sizes;
}

// The first loops give 3 x 2 x 2 x 2 = 24 cases for each shape, the second 2 x 3 x 2 x 2 = 24 more
// for the sine.
std::vector<ProcessingCase> allProcessingCases() {
  std::vector<ProcessingCase> cases;
  for (int32_t frames : blockSizes())
    for (bool accumulate : {false, true})
      for (int shape = 0; shape < shapeCount; ++shape)
        for (bool synchronised : {false, true})
          for (bool stereo : {false, true})
            cases.push_back(ProcessingCase{accumulate, shape, synchronised, stereo, frames});
  for (const SineVariant& v : sineVariants)
    for (int32_t frames : blockSizes())
      for (bool accumulate : {false, true})
        for (bool stereo : {false, true})
          cases.push_back(ProcessingCase{accumulate, 0, false, stereo, frames, v.fastest, v.automated});
  return cases;
}

AudioBuffers::AudioBuffers(int32_t frames)
    : inL(static_cast<size_t>(frames)),
      inR(static_cast<size_t>(frames)),
      outL(static_cast<size_t>(frames), 0.0f),
      outR(static_cast<size_t>(frames), 0.0f) {
  uint32_t s = 0x1234567u;
  for (size_t k = 0; k < inL.size(); ++k) {
    s = s * 1664525u + 1013904223u;
    // The shift leaves 24 bits, which a float holds exactly: 0 becomes -0.5 and 16777215 just
    // under 0.5. The fixed seed makes the signal repeat from run to run.
    inL[k] = static_cast<float>(s >> 8) / 16777216.0f - 0.5f;
    s = s * 1664525u + 1013904223u;
    inR[k] = static_cast<float>(s >> 8) / 16777216.0f - 0.5f;
  }
  // These point into the vectors' storage, so the vectors must not be resized from here on.
  inputs[0] = inL.data();
  inputs[1] = inR.data();
  outputs[0] = outL.data();
  outputs[1] = outR.data();
}

CaseRun::CaseRun(const ProcessingCase& c) : c(c), buffers(c.frames) { configure(instance, c); }

// Step 0 sends 0.8 and 0.6, step 3 sends 1.0 and 0.85, and the call after that starts again at
// step 0.
void CaseRun::automate() {
  instance.setParameter(PARAM_INPUT_LEVEL, automatedInputLevels[automationStep]);
  instance.setParameter(PARAM_MIX_LEVEL, automatedMixLevels[automationStep]);
  automationStep = (automationStep + 1) % automationCycle;
}

void configure(Instance& instance, const ProcessingCase& c) {
  instance.setParameter(0, waveFormOf(c.shape));
  instance.setParameter(1, 0.8f);
  instance.setParameter(2, c.synchronised ? 1.0f : 0.0f);
  // Free: 0.2 gives 10 Hz, a wrap every 4410 frames at 44.1 kHz; as a note
  // index it is "1/8" (index 3), a wrap every 11025 frames at 120 bpm.
  instance.setParameter(3, c.fastest ? 1.0f : 0.2f);
  instance.setParameter(4, 1.0f);
  instance.setParameter(5, 1.0f);
  instance.setParameter(6, 1.0f);
  instance.setParameter(7, c.stereo ? 1.0f : 0.0f);
  instance.dispatch(REQ_SET_SAMPLE_RATE, 0, 0, nullptr, 44100.0f);
  instance.dispatch(REQ_SET_ACTIVE, 0, 1);
  servedTime = c.synchronised ? &steady : nullptr;
}

}  // namespace bench
