// A plug-in whose descriptor claims more parameters than any effect has:
// what a damaged or hostile library may answer. It is never asked to do
// anything else, and answers nothing if it is.
#include "host/effect_descriptor.h"
#include "host/four_char_code.h"

#include <cstdint>

namespace {
intptr_t dispatch(EffectDescriptor*, int32_t, int32_t, intptr_t, void*, float) { return 0; }
void process(EffectDescriptor*, float**, float**, int32_t) {}
void setParameter(EffectDescriptor*, int32_t, float) {}
float getParameter(EffectDescriptor*, int32_t) { return 0.0f; }

EffectDescriptor descriptor;
}  // namespace

#ifdef _WIN32
// Exported as "main" by the module definition file.
extern "C" EffectDescriptor* brokenMain(HostCallback)
#else
extern "C" __attribute__((visibility("default"))) EffectDescriptor* brokenMain(HostCallback)
    __asm__("main");
extern "C" EffectDescriptor* brokenMain(HostCallback)
#endif
{
  descriptor = EffectDescriptor{};
  descriptor.magic = fourCharCode("PlxP");
  descriptor.dispatchFn = dispatch;
  descriptor.processFn = process;
  descriptor.setParameterFn = setParameter;
  descriptor.getParameterFn = getParameter;
  descriptor.programCount = 1;
  descriptor.parameterCount = INT32_MAX;
  descriptor.inputCount = 2;
  descriptor.outputCount = 2;
  return &descriptor;
}
