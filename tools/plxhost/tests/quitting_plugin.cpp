// A plug-in that ends the program from inside its processing, as a faulty
// or hostile one may: with exit(), _exit() (no handler of the program's
// runs), abort() or a crash (an illegal instruction), as PLXHOST_QUIT_BY
// says ("exit", "_exit", "abort" or "crash"), once
// it has processed enough blocks for plxhost's outputs to be well under
// way. Until then it passes its input through. "exit, calling back" ends
// with exit() too, and its exit handler, registered as the host made the
// effect, asks the host for the time as the process ends.
#include "host/effect_descriptor.h"
#include "host/four_char_code.h"
#include "host/request_codes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace {
constexpr int blocksBeforeQuitting = 64;
int blocks = 0;
HostCallback host = nullptr;

intptr_t dispatch(EffectDescriptor*, int32_t, int32_t, intptr_t, void*, float) { return 0; }

void process(EffectDescriptor*, float** inputs, float** outputs, int32_t frames) {
  for (int c = 0; c < 2; ++c)
    std::memcpy(outputs[c], inputs[c], sizeof(float) * static_cast<size_t>(frames));
  if (++blocks < blocksBeforeQuitting) return;
  const char* how = std::getenv("PLXHOST_QUIT_BY");
  if (how && std::strcmp(how, "abort") == 0) std::abort();
  if (how && std::strcmp(how, "crash") == 0) __builtin_trap();
  if (how && std::strcmp(how, "_exit") == 0) _exit(3);
  std::exit(3);
}

void setParameter(EffectDescriptor*, int32_t, float) {}
float getParameter(EffectDescriptor*, int32_t) { return 0.0f; }

EffectDescriptor descriptor;

void callBackAtExit() { host(&descriptor, HOST_GET_TIME_INFO, 0, 0, nullptr, 0.0f); }
}  // namespace

#ifdef _WIN32
// Exported as "main" by the module definition file.
extern "C" EffectDescriptor* quittingMain(HostCallback callback)
#else
extern "C" __attribute__((visibility("default"))) EffectDescriptor* quittingMain(HostCallback)
    __asm__("main");
extern "C" EffectDescriptor* quittingMain(HostCallback callback)
#endif
{
  const char* how = std::getenv("PLXHOST_QUIT_BY");
  if (how && std::strcmp(how, "exit, calling back") == 0) std::atexit(callBackAtExit);
  host = callback;
  descriptor = EffectDescriptor{};
  descriptor.magic = fourCharCode("PlxP");
  descriptor.dispatchFn = dispatch;
  descriptor.processFn = process;
  descriptor.processOverwriteFn = process;
  descriptor.setParameterFn = setParameter;
  descriptor.getParameterFn = getParameter;
  descriptor.programCount = 1;
  descriptor.inputCount = 2;
  descriptor.outputCount = 2;
  return &descriptor;
}
