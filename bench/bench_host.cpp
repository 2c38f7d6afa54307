/*
 * Answers the effects' host requests from shared globals: servedTime is handed back as it stands,
 * and hostCallCount only grows, so a benchmark has to compare two readings of it.
 */
#include "bench/bench_host.h"

#include "host/entry_point.h"
#include "host/request_codes.h"

#include <cstdlib>

namespace bench {

TimeInfo* servedTime = nullptr;
long long hostCallCount = 0;

intptr_t hostCallback(EffectDescriptor*, int32_t code, int32_t, intptr_t, void*, float) {
  ++hostCallCount;
  switch (code) {
    case HOST_VERSION: return 2400;
    case HOST_GET_TIME_INFO: return reinterpret_cast<intptr_t>(servedTime);
    default: return 0;
  }
}

TimeInfo steadyTime(double quarterNotePosition, double tempo) {
  TimeInfo t{};
  t.quarterNotePosition = quarterNotePosition;
  t.tempo = tempo;
  t.timeFlags = TIME_POSITION_VALID | TIME_TEMPO_VALID;
  return t;
}

Instance::Instance() {
  adopt(createPluginInstance(hostCallback));
  // Nothing can be measured without a descriptor, so a failed creation ends the process.
  if (!descriptor()) std::abort();
}

}  // namespace bench
