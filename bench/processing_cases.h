// The processing configurations the benchmarks measure: both entries, the
// shapes, free and synchronised, mono and stereo, three block sizes;
// and the sine free at its fastest rate, and with its levels automated.
#pragma once

#include "bench/bench_host.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct ProcessingCase {
  bool accumulate;  // the adding entry; otherwise the overwriting one
  int shape;        // index into the shape table
  bool synchronised;
  bool stereo;
  int32_t frames;
  // Free running at 50 Hz, the fastest rate, where a vector's frames read
  // entries too far apart to share one load.
  bool fastest = false;
  // Before every block the host moves Input Level and Mix Level, as its
  // automation does, so no block has the levels of the one before.
  bool automated = false;

  std::string name() const;
};

std::vector<ProcessingCase> allProcessingCases();
const std::vector<int32_t>& blockSizes();

// Stereo input, a deterministic signal in -0.5..0.5, and zeroed outputs.
struct AudioBuffers {
  explicit AudioBuffers(int32_t frames);
  std::vector<float> inL, inR, outL, outR;
  float* inputs[2];
  float* outputs[2];
};

// Sets an instance up for a case (levels 1, Mix 1, Depth 0.8, a speed that
// wraps the phase every few hundred frames) and activates it. For a
// synchronised case the host serves steady tempo and position.
void configure(Instance& instance, const ProcessingCase& c);

// A case's instance, configured, with its buffers and the host's place in
// its automation.
struct CaseRun {
  explicit CaseRun(const ProcessingCase& c);
  ProcessingCase c;
  Instance instance;
  AudioBuffers buffers;
  int32_t automationStep = 0;

  // One block through the case's entry, after the host's automation.
  void block() {
    if (c.automated) automate();
    EffectDescriptor* d = instance.descriptor();
    (c.accumulate ? d->processFn : d->processOverwriteFn)(d, buffers.inputs, buffers.outputs, c.frames);
  }

 private:
  void automate();
};

}  // namespace bench
