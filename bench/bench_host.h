// The host the benchmarks create effects with: it answers its version and,
// when asked, a time-info record with tempo and song position, and nothing
// else. Lock-free and allocation-free, as a real host's audio path is.
#pragma once

#include "host/effect_descriptor.h"
#include "host/time_info.h"
#include "tools/instance/effect_instance.h"

namespace bench {

// The record served to HOST_GET_TIME_INFO; null answers "no time information".
extern TimeInfo* servedTime;
// Every call the effects made to the host, of any code.
extern long long hostCallCount;

intptr_t hostCallback(EffectDescriptor* effect, int32_t code, int32_t index, intptr_t value,
                      void* ptr, float opt);

// A time-info record at a fixed song position and tempo, both flagged valid.
TimeInfo steadyTime(double quarterNotePosition, double tempo);

// The effect made through the entry point with this host behind it.
class Instance : public EffectInstance {
 public:
  Instance();
};

}  // namespace bench
