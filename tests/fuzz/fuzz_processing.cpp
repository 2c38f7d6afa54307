// Processing with any parameter values, sample rates, block sizes and time
// information, through both entries, with resumes, suspends and program
// switches between blocks. Outputs must be finite whenever every input and
// parameter is finite and of ordinary size.
#include "host/entry_point.h"
#include "host/request_codes.h"
#include "tests/fuzz/fuzz_host.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  fuzz::Audio audio;
  fuzz::timeServed = false;
  EffectDescriptor* d = createPluginInstance(fuzz::hostCallback);
  if (!d) std::abort();
  for (int32_t i = 0; i < 8; ++i) d->setParameterFn(d, i, fuzz::anyFloat(in));
  d->dispatchFn(d, REQ_SET_SAMPLE_RATE, 0, 0, nullptr, fuzz::anyFloat(in) * 96000.0f);
  fuzz::chooseTime(in);
  if (in.ConsumeBool()) d->dispatchFn(d, REQ_SET_ACTIVE, 0, 1, nullptr, 0.0f);
  for (int block = 0; block < 64 && in.remaining_bytes() > 0; ++block) {
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
      case 0: d->setParameterFn(d, in.ConsumeIntegralInRange<int32_t>(0, 7), fuzz::anyFloat(in)); break;
      case 1: fuzz::chooseTime(in); break;
      case 2:
        d->dispatchFn(d, REQ_SET_ACTIVE, 0, in.ConsumeBool() ? 1 : 0, nullptr, 0.0f);
        break;
      case 3:
        d->dispatchFn(d, REQ_SET_PROGRAM, 0, in.ConsumeIntegralInRange<intptr_t>(0, 7), nullptr, 0.0f);
        break;
      case 4:
        d->dispatchFn(d, REQ_SET_SAMPLE_RATE, 0, 0, nullptr,
                      in.ConsumeBool() ? fuzz::anyFloat(in) : in.ConsumeFloatingPointInRange<float>(1.0f, 384000.0f));
        break;
      default: break;
    }
    const int32_t frames = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-2, 64)
                                            : in.ConsumeIntegralInRange<int32_t>(0, fuzz::Audio::capacity);
    audio.process(in, d, frames, in.ConsumeBool());
  }
  d->dispatchFn(d, REQ_CLOSE, 0, 0, nullptr, 0.0f);
  return 0;
}
