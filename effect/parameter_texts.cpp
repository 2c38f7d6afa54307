#include "effect/parameter_texts.h"

#include "effect/note_divisions.h"
#include "effect/parameters.h"
#include "effect/shape_codes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const char* const names[modulatorParameterCount] = {"WaveForm",    "Depth",        "Sync",      "Speed",
                                           "Input Level", "Output Level", "Mix Level", "Mono/Stereo"};
const char unknown[] = "???";

// Hosts give buffers for 8 characters and the terminator, which every value
// in 0..1 fits. A host may set any float: a number that is not one is
// named, and one whose text would be longer loses its decimals or is named
// too, rather than being converted to an integer without one or written
// past the host's buffer.
constexpr size_t textLimit = 8;

bool writeNamed(double number, char* text) {
  if (std::isnan(number)) {
    std::strcpy(text, "NaN");
    return true;
  }
  if (std::fabs(number) >= 1e9) {
    std::strcpy(text, number < 0 ? "-Huge" : "Huge");
    return true;
  }
  return false;
}

void writeFitted(const char* format, double number, char* text) {
  if (writeNamed(number, text)) return;
  char wide[64];
  if (static_cast<size_t>(std::snprintf(wide, sizeof wide, format, number)) > textLimit &&
      static_cast<size_t>(std::snprintf(wide, sizeof wide, "%.0f", number)) > textLimit) {
    std::strcpy(text, number < 0 ? "-Huge" : "Huge");
    return;
  }
  std::strcpy(text, wide);
}

void formatPercentage(float value, char* text) {
  double percent = 100.0 * static_cast<double>(value);
  if (std::fabs(percent) < 10000000.0) {
    std::sprintf(text, "%d", static_cast<int>(percent));
    return;
  }
  writeFitted("%.0f", std::trunc(percent), text);
}

void formatHertz(float value, char* text) { writeFitted("%5.4f", speedInHertz(value), text); }

}  // namespace

const char* parameterNameOf(int32_t index) {
  if (index < 0 || index >= modulatorParameterCount) return unknown;
  return names[index];
}

const char* parameterUnitOf(int32_t index, bool syncOn) {
  switch (index) {
    case PARAM_WAVEFORM:
    case PARAM_SYNC:
    case PARAM_MONO_STEREO: return "";
    case PARAM_SPEED: return syncOn ? "Note" : "Hz";
    case PARAM_DEPTH:
    case PARAM_INPUT_LEVEL:
    case PARAM_OUTPUT_LEVEL:
    case PARAM_MIX_LEVEL: return "%";
    default: return unknown;
  }
}

void formatParameterText(int32_t index, float value, bool syncOn, char* text) {
  switch (index) {
    case PARAM_WAVEFORM: std::strcpy(text, shapeNameOf(shapeCodeOf(value))); return;
    case PARAM_SYNC: std::strcpy(text, isSwitchOn(value) ? "On" : "Off"); return;
    case PARAM_SPEED:
      if (syncOn)
        std::sprintf(text, "%s", noteDivisions[noteIndexOf(value)].name);
      else
        formatHertz(value, text);
      return;
    case PARAM_DEPTH:
    case PARAM_INPUT_LEVEL:
    case PARAM_OUTPUT_LEVEL:
    case PARAM_MIX_LEVEL: formatPercentage(value, text); return;
    case PARAM_MONO_STEREO: std::strcpy(text, isSwitchOn(value) ? "Stereo" : "Mono"); return;
    default: std::strcpy(text, unknown); return;
  }
}

bool typedParameterValue(int32_t index, const char* text, float* value) {
  float x = 0.0f;
  if (std::sscanf(text, "%f", &x) != 1 || std::isnan(x)) x = 0.0f;
  switch (index) {
    case PARAM_DEPTH:
    case PARAM_SPEED:
    case PARAM_INPUT_LEVEL:
    case PARAM_OUTPUT_LEVEL:
    case PARAM_MIX_LEVEL: {
      double share = static_cast<double>(0.01f) * static_cast<double>(x);
      *value = share > 1.0 ? 1.0f : share < 0.0 ? 0.0f : static_cast<float>(share);
      return true;
    }
    case PARAM_SYNC:
    case PARAM_MONO_STEREO: *value = x > 0.5f ? 1.0f : 0.0f; return true;
    default: return false;
  }
}
