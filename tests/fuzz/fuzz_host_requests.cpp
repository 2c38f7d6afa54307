// Sequences of host calls through the descriptor's entry functions: any
// request code, index, value and opt, any parameter index and float, texts
// of any bytes, programs, processing through both entries, the editor
// opened into a real window, idled and closed, and the effect closed and
// made again. Buffers are valid: every pointer the plug-in may write to
// points to 512 bytes, REQ_EDITOR_OPEN gets a host window or null, and
// REQ_EDITOR_GET_RECT the address of a pointer.
#include "host/editor_rect.h"
#include "host/entry_point.h"
#include "host/request_codes.h"
#include "platform/headless/testing.h"
#include "tests/fuzz/fuzz_host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
HWND hostWindow() {
  static HWND window = headless::createTopLevelWindow(400, 300);
  return window;
}

EffectDescriptor* create() {
  EffectDescriptor* d = createPluginInstance(fuzz::hostCallback);
  if (!d) std::abort();
  return d;
}

// Request codes: mostly the ones the plug-in knows, sometimes any.
int32_t chooseCode(FuzzedDataProvider& in) {
  static const int32_t editorCodes[] = {REQ_EDITOR_OPEN, REQ_EDITOR_IDLE, REQ_EDITOR_CLOSE,
                                        REQ_EDITOR_GET_RECT};
  switch (in.ConsumeIntegralInRange<int>(0, 5)) {
    case 0: return in.ConsumeIntegral<int32_t>();
    case 1: return editorCodes[in.ConsumeIntegralInRange<int>(0, 3)];
    default: return in.ConsumeIntegralInRange<int32_t>(0, 70);
  }
}

int32_t chooseIndex(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-2, 9) : in.ConsumeIntegral<int32_t>();
}

intptr_t chooseValue(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? in.ConsumeIntegralInRange<intptr_t>(-2, 9) : in.ConsumeIntegral<intptr_t>();
}

// A zero-terminated text of up to 511 bytes in a 512-byte buffer, the rest
// of which is filled, so a read past the terminator is seen as what it is.
void chooseText(FuzzedDataProvider& in, char (&buffer)[512]) {
  std::memset(buffer, 'x', sizeof buffer);
  std::string text = in.ConsumeRandomLengthString(511);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

void dispatch(FuzzedDataProvider& in, EffectDescriptor*& d) {
  const int32_t code = chooseCode(in);
  const int32_t index = chooseIndex(in);
  const intptr_t value = chooseValue(in);
  const float opt = fuzz::anyFloat(in);
  alignas(16) char buffer[512];
  EditorRect* rect = nullptr;
  void* ptr = buffer;
  if (code == REQ_EDITOR_OPEN) {
    ptr = in.ConsumeBool() ? static_cast<void*>(hostWindow()) : nullptr;
  } else if (code == REQ_EDITOR_GET_RECT) {
    ptr = &rect;
  } else {
    chooseText(in, buffer);
  }
  intptr_t answer = d->dispatchFn(d, code, index, value, ptr, opt);
  if (code == REQ_CLOSE) {
    if (answer != 1) std::abort();
    d = create();
    return;
  }
  if (code == REQ_EDITOR_GET_RECT && answer && rect) {
    // The rectangle must be readable and sensible while the effect lives.
    if (rect->right - rect->left != 320 || rect->bottom - rect->top != 213) std::abort();
  }
  if (code == REQ_GET_PARAM_TEXT || code == REQ_GET_PARAM_NAME || code == REQ_GET_PARAM_UNIT ||
      code == REQ_GET_PROGRAM_NAME || code == REQ_GET_PROGRAM_NAME_AT) {
    if (!std::memchr(buffer, 0, sizeof buffer)) std::abort();
  }
}

void pumpMessages() {
  MSG m;
  for (int i = 0; i < 20 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessageA(&m);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  fuzz::Audio audio;
  fuzz::timeServed = false;
  EffectDescriptor* d = create();
  for (int step = 0; step < 200 && in.remaining_bytes() > 0; ++step) {
    switch (in.ConsumeIntegralInRange<int>(0, 9)) {
      case 0:
      case 1:
      case 2: dispatch(in, d); break;
      case 3: d->setParameterFn(d, chooseIndex(in), fuzz::anyFloat(in)); break;
      case 4: {
        float v = d->getParameterFn(d, chooseIndex(in));
        (void)v;
        break;
      }
      case 5: d->dispatchFn(d, REQ_SET_PROGRAM, 0, chooseValue(in), nullptr, 0.0f); break;
      case 6:
      case 7:
        audio.process(in, d, in.ConsumeIntegralInRange<int32_t>(-4, fuzz::Audio::capacity),
                      in.ConsumeBool());
        break;
      case 8: fuzz::chooseTime(in); break;
      default: pumpMessages(); break;
    }
  }
  d->dispatchFn(d, REQ_CLOSE, 0, 0, nullptr, 0.0f);
  pumpMessages();
  return 0;
}
