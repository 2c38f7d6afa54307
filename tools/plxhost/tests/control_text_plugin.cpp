// A plug-in whose every name and text carries control characters: a
// terminal escape that would colour the terminal red, a bell, a carriage
// return that would overwrite what plxhost printed before it, and a C1
// control written in UTF-8. Its one parameter passes the sound through.
#include "host/effect_descriptor.h"
#include "host/four_char_code.h"
#include "host/request_codes.h"

#include <cstdint>
#include <cstring>

namespace {
const char* const controlText = "A\x1b[31mB\a\rC\xc2\x9b" "D";

intptr_t dispatch(EffectDescriptor*, int32_t code, int32_t, intptr_t, void* ptr, float) {
  switch (code) {
    case REQ_GET_EFFECT_NAME:
    case REQ_GET_VENDOR:
    case REQ_GET_PRODUCT:
    case REQ_GET_PARAM_NAME:
    case REQ_GET_PARAM_TEXT:
    case REQ_GET_PARAM_UNIT:
    case REQ_GET_PROGRAM_NAME:
    case REQ_GET_PROGRAM_NAME_AT:
      std::strcpy(static_cast<char*>(ptr), controlText);
      return 1;
  }
  return 0;
}
void process(EffectDescriptor*, float** in, float** out, int32_t frames) {
  for (int c = 0; c < 2; ++c)
    for (int32_t k = 0; k < frames; ++k) out[c][k] += in[c][k];
}
void processOverwrite(EffectDescriptor*, float** in, float** out, int32_t frames) {
  for (int c = 0; c < 2; ++c) std::memcpy(out[c], in[c], sizeof(float) * frames);
}
void setParameter(EffectDescriptor*, int32_t, float) {}
float getParameter(EffectDescriptor*, int32_t) { return 0.5f; }

EffectDescriptor descriptor;
}  // namespace

#ifdef _WIN32
// Exported as "main" by the module definition file.
extern "C" EffectDescriptor* controlTextMain(HostCallback)
#else
extern "C" __attribute__((visibility("default"))) EffectDescriptor* controlTextMain(HostCallback)
    __asm__("main");
extern "C" EffectDescriptor* controlTextMain(HostCallback)
#endif
{
  descriptor = EffectDescriptor{};
  descriptor.magic = fourCharCode("PlxP");
  descriptor.dispatchFn = dispatch;
  descriptor.processFn = process;
  descriptor.processOverwriteFn = processOverwrite;
  descriptor.setParameterFn = setParameter;
  descriptor.getParameterFn = getParameter;
  descriptor.programCount = 1;
  descriptor.parameterCount = 1;
  descriptor.inputCount = 2;
  descriptor.outputCount = 2;
  descriptor.flags = FLAG_OVERWRITE;
  return &descriptor;
}
