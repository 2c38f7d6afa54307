/*
 * Plays the host's side for the fuzz targets and judges the audio an effect returns. The fuzzer's
 * bytes set one shared time record, which the callback hands to the effect on request. A block is
 * filled, run through one of the two processing entries, then scanned for NaN and infinity, but
 * the scan counts only if samples and parameters were ordinary beforehand.
 */
#include "tests/fuzz/fuzz_host.h"

#include "host/request_codes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzz {

TimeInfo hostTime{};
bool timeServed = false;

// Ignores the effect pointer, so it can answer while the effect is still being created. The time
// answer is the address of the shared record, so chooseTime changes what an earlier answer points
// to.
intptr_t hostCallback(EffectDescriptor*, int32_t code, int32_t, intptr_t, void*, float) {
  switch (code) {
    case HOST_VERSION: return 2400;
    case HOST_GET_TIME_INFO: return timeServed ? reinterpret_cast<intptr_t>(&hostTime) : 0;
    default: return 0;
  }
}

void chooseTime(FuzzedDataProvider& in) {
  timeServed = in.ConsumeBool();
  hostTime = TimeInfo{};
  if (in.ConsumeBool()) {
    hostTime.quarterNotePosition = in.ConsumeFloatingPoint<double>();
    hostTime.tempo = in.ConsumeFloatingPoint<double>();
  } else {
    hostTime.quarterNotePosition = in.ConsumeFloatingPointInRange<double>(-64.0, 100000.0);
    hostTime.tempo = in.ConsumeFloatingPointInRange<double>(1.0, 999.0);
  }
  const int32_t valid = TIME_TEMPO_VALID | TIME_POSITION_VALID;
  hostTime.timeFlags = in.ConsumeBool() ? in.ConsumeIntegral<int32_t>()
                                        : (valid | (in.ConsumeBool() ? TIME_TRANSPORT_CHANGED : 0));
}

float anyFloat(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return in.ConsumeProbability<float>();
    case 1: return in.ConsumeFloatingPointInRange<float>(-2.0f, 3.0f);
    // Copying raw bits reaches NaN and the infinities, which the provider's floating-point calls
    // never return.
    case 2: {
      uint32_t bits = in.ConsumeIntegral<uint32_t>();
      float f;
      std::memcpy(&f, &bits, sizeof f);
      return f;
    }
    default: return in.ConsumeFloatingPoint<float>();
  }
}

bool parametersOrdinary(EffectDescriptor* d) {
  for (int32_t i = 0; i < 8; ++i) {
    float v = d->getParameterFn(d, i);
    // NaN compares false with the bound, so finiteness needs its own test.
    if (!std::isfinite(v) || std::fabs(v) > parameterBound) return false;
  }
  return true;
}

Audio::Audio() {
  for (int c = 0; c < 2; ++c) {
    in[c].assign(capacity, 0.0f);
    out[c].assign(capacity, 0.0f);
    // These pointers stay valid only while the vectors are never resized.
    inputs[c] = in[c].data();
    outputs[c] = out[c].data();
  }
}

bool Audio::fill(FuzzedDataProvider& data, int32_t frames) {
  bool ordinary = true;
  // A level and a few samples from the input, the rest a steady pattern, so
  // long blocks cost little input.
  for (int c = 0; c < 2; ++c) {
    float level = data.ConsumeBool() ? anyFloat(data) : 0.5f;
    float previous = data.ConsumeBool() ? anyFloat(data) : 0.0f;
    if (!std::isfinite(level) || std::fabs(level) > sampleBound) ordinary = false;
    if (!std::isfinite(previous) || std::fabs(previous) > sampleBound) ordinary = false;
    // Samples 3, 10, 17 and so on get the negated level. A negative frame count writes nothing.
    for (int32_t k = 0; k < frames && k < capacity; ++k) {
      in[c][static_cast<size_t>(k)] = (k % 7 == 3) ? -level : level;
      out[c][static_cast<size_t>(k)] = previous;
    }
  }
  return ordinary;
}

void Audio::process(FuzzedDataProvider& data, EffectDescriptor* d, int32_t frames, bool adding) {
  // Parameters are read before processing, and only if the samples were ordinary.
  const bool ordinary = fill(data, frames) && parametersOrdinary(d);
  (adding ? d->processFn : d->processOverwriteFn)(d, inputs, outputs, frames);
  if (!ordinary) return;
  for (int c = 0; c < 2; ++c)
    for (int32_t k = 0; k < frames && k < capacity; ++k)
      if (!std::isfinite(out[c][static_cast<size_t>(k)])) {
        std::fprintf(stderr, "output %d[%d] is %g from ordinary inputs\n", c, static_cast<int>(k),
                     static_cast<double>(out[c][static_cast<size_t>(k)]));
        std::abort();
      }
}

}  // namespace fuzz
