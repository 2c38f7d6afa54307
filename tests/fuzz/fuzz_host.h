// What the fuzz targets share: a host whose time information the input
// decides, an effect made through the entry point, and the finiteness check
// of processed audio.
#pragma once

#include "host/effect_descriptor.h"
#include "host/time_info.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <vector>

namespace fuzz {

// The record the host answers HOST_GET_TIME_INFO with, when timeServed.
extern TimeInfo hostTime;
extern bool timeServed;

intptr_t hostCallback(EffectDescriptor* effect, int32_t code, int32_t index, intptr_t value,
                      void* ptr, float opt);

// Tempo, position and flags as the input gives them: any double, any flags.
void chooseTime(FuzzedDataProvider& in);

// A float of any bit pattern, or now and then one of the values a host
// ordinarily sends.
float anyFloat(FuzzedDataProvider& in);

// The largest parameter and sample magnitudes for which every output must
// be finite; beyond them products may overflow to infinity by arithmetic.
constexpr float parameterBound = 1.0e4f;
constexpr float sampleBound = 1.0e8f;

// Whether the current program's values of an effect are all finite and
// within parameterBound.
bool parametersOrdinary(EffectDescriptor* d);

// Two channels of inputs and outputs, large enough for any block processed.
struct Audio {
  static constexpr int32_t capacity = 4096;
  std::vector<float> in[2], out[2];
  float* inputs[2];
  float* outputs[2];
  Audio();
  // Fills inputs (and outputs, which the adding entry adds to) from the
  // input data; answers whether every sample is finite and within bound.
  bool fill(FuzzedDataProvider& data, int32_t frames);
  // Processes one block through either entry and aborts if the outputs are
  // not finite although every input was ordinary.
  void process(FuzzedDataProvider& data, EffectDescriptor* d, int32_t frames, bool adding);
};

}  // namespace fuzz
