// The functions stored in the descriptor: each turns a call on the
// descriptor into a virtual call on the effect that owns it.
#pragma once

#include "host/effect_descriptor.h"

intptr_t entryDispatch(EffectDescriptor* effect, int32_t code, int32_t index, intptr_t value,
                       void* ptr, float opt);
void entryProcess(EffectDescriptor* effect, float** inputs, float** outputs, int32_t sampleFrames);
void entryProcessOverwrite(EffectDescriptor* effect, float** inputs, float** outputs,
                           int32_t sampleFrames);
void entrySetParameter(EffectDescriptor* effect, int32_t index, float value);
float entryGetParameter(EffectDescriptor* effect, int32_t index);
