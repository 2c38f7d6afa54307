/*
 * Passes calls made through a descriptor on to the effect object stored in it, keeping no state of
 * its own. Closing is the one request handled apart; other codes go to the effect's dispatch.
 */
#include "host/entry_functions.h"

#include "host/effect_base.h"
#include "host/request_codes.h"

namespace {
// The descriptor must not be null, and effectObject must hold an EffectBase pointer: the cast
// checks neither.
EffectBase* effectOf(EffectDescriptor* descriptor) {
  return static_cast<EffectBase*>(descriptor->effectObject);
}
}  // namespace

intptr_t entryDispatch(EffectDescriptor* descriptor, int32_t code, int32_t index, intptr_t value,
                       void* ptr, float opt) {
  EffectBase* effect = effectOf(descriptor);
  // The answer is a constant, so the effect is not touched again once closeFromHost returns.
  if (code == REQ_CLOSE) {
    effect->closeFromHost();
    return 1;
  }
  return effect->dispatch(code, index, value, ptr, opt);
}

void entryProcess(EffectDescriptor* descriptor, float** inputs, float** outputs,
                  int32_t sampleFrames) {
  effectOf(descriptor)->process(inputs, outputs, sampleFrames);
}

void entryProcessOverwrite(EffectDescriptor* descriptor, float** inputs, float** outputs,
                           int32_t sampleFrames) {
  effectOf(descriptor)->processOverwrite(inputs, outputs, sampleFrames);
}

void entrySetParameter(EffectDescriptor* descriptor, int32_t index, float value) {
  effectOf(descriptor)->setParameter(index, value);
}

float entryGetParameter(EffectDescriptor* descriptor, int32_t index) {
  return effectOf(descriptor)->getParameter(index);
}
