// Typed texts and value texts: any bytes typed into any parameter through
// REQ_TEXT_TO_PARAM, the editor's parsers, and the formatters of any float.
// Parsed values must lie in 0..1 (switches 0 or 1); formatted texts must
// fit their buffers: the editor's 32 bytes, the host's 8 characters.
#include "editor/value_conversions.h"
#include "host/entry_point.h"
#include "host/request_codes.h"
#include "tests/fuzz/fuzz_host.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
void check(bool condition, const char* what, const std::string& text) {
  if (condition) return;
  std::fprintf(stderr, "%s for the text \"%s\"\n", what, text.c_str());
  std::abort();
}

bool inUnitRange(float v) { return v >= 0.0f && v <= 1.0f; }

void checkFormatted(const char* text, size_t limit, const char* what, float value) {
  size_t n = text ? strnlen(text, 64) : 64;
  if (n <= limit) return;
  std::fprintf(stderr, "%s of %g is %zu characters long\n", what, static_cast<double>(value), n);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const float value = fuzz::anyFloat(in);
  const bool syncOn = in.ConsumeBool();
  const std::string typed = in.ConsumeRandomLengthString(511);

  checkFormatted(formatPercent(value), 31, "formatPercent", value);
  checkFormatted(formatHertz(value), 31, "formatHertz", value);
  checkFormatted(formatNote(value), 31, "formatNote", value);
  check(inUnitRange(parsePercent(typed.c_str())), "parsePercent out of 0..1", typed);
  check(inUnitRange(parseHertz(typed.c_str())), "parseHertz out of 0..1", typed);
  check(inUnitRange(parseNote(typed.c_str())), "parseNote out of 0..1", typed);

  EffectDescriptor* d = createPluginInstance(fuzz::hostCallback);
  if (!d) std::abort();
  d->setParameterFn(d, 2, syncOn ? 1.0f : 0.0f);
  char buffer[512];
  for (int32_t index = -1; index <= 8; ++index) {
    // A text the host owns: the plug-in may not write into it.
    std::memset(buffer, 'x', sizeof buffer);
    std::memcpy(buffer, typed.c_str(), typed.size() + 1);
    const float before = d->getParameterFn(d, index);
    intptr_t taken = d->dispatchFn(d, REQ_TEXT_TO_PARAM, index, 0, buffer, 0.0f);
    check(std::memcmp(buffer, typed.c_str(), typed.size() + 1) == 0, "the typed text was changed", typed);
    const float after = d->getParameterFn(d, index);
    if (index < 0 || index > 7) {
      check(taken == 0, "a text taken for no parameter", typed);
      continue;
    }
    check(taken == 1, "a text refused", typed);
    if (index == 0) {
      check(after == before || (std::isnan(after) && std::isnan(before)), "WaveForm changed by text", typed);
    } else if (index == 2 || index == 7) {
      check(after == 0.0f || after == 1.0f, "a switch set to neither 0 nor 1", typed);
    } else {
      check(inUnitRange(after), "a typed value out of 0..1", typed);
    }
    // The value's text and unit, for the host, are at most 8 characters.
    d->setParameterFn(d, index, value);
    std::memset(buffer, 'x', sizeof buffer);
    d->dispatchFn(d, REQ_GET_PARAM_TEXT, index, 0, buffer, 0.0f);
    checkFormatted(buffer, 8, "the parameter text", value);
    d->dispatchFn(d, REQ_GET_PARAM_UNIT, index, 0, buffer, 0.0f);
    checkFormatted(buffer, 8, "the parameter unit", value);
    if (index == 2) d->setParameterFn(d, 2, syncOn ? 1.0f : 0.0f);
  }
  d->dispatchFn(d, REQ_CLOSE, 0, 0, nullptr, 0.0f);
  return 0;
}
