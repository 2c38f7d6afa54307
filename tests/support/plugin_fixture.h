// An effect created the way a host creates it, through the entry point, with
// a fake host behind its callback. Closed through REQ_CLOSE at the end.
#pragma once

#include "effect/modulator_effect.h"
#include "host/entry_point.h"
#include "host/request_codes.h"
#include "tests/support/fake_host.h"

class PluginInstance {
 public:
  PluginInstance() : descriptor(createPluginInstance(FakeHost::callback)) {}
  ~PluginInstance() { close(); }
  PluginInstance(const PluginInstance&) = delete;
  PluginInstance& operator=(const PluginInstance&) = delete;

  intptr_t dispatch(int32_t code, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) {
    return descriptor->dispatchFn(descriptor, code, index, value, ptr, opt);
  }
  void setParameter(int32_t index, float value) { descriptor->setParameterFn(descriptor, index, value); }
  float getParameter(int32_t index) { return descriptor->getParameterFn(descriptor, index); }
  ModulatorEffect* effect() { return static_cast<ModulatorEffect*>(descriptor->effectObject); }
  intptr_t close() {
    if (!descriptor) return 0;
    intptr_t answer = dispatch(REQ_CLOSE);
    descriptor = nullptr;
    return answer;
  }

  FakeHost host;  // made before the effect, so the effect's requests reach it
  EffectDescriptor* descriptor;
};
