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

// A host may set any float. Numbers whose text would not fit the short texts
// hosts expect, or would have no integer to show, are named instead.
bool writeIfNotShowable(double number, double limit, char* text) {
  if (std::isnan(number)) {
    std::strcpy(text, "NaN");
    return true;
  }
  if (number >= limit) {
    std::strcpy(text, "Huge");
    return true;
  }
  if (number <= -limit) {
    std::strcpy(text, "-Huge");
    return true;
  }
  return false;
}

void formatPercentage(float value, char* text) {
  double percent = 100.0 * static_cast<double>(value);
  if (writeIfNotShowable(percent, 1000000.0, text)) return;
  std::sprintf(text, "%d", static_cast<int>(percent));
}

void formatHertz(float value, char* text) {
  double hertz = speedInHertz(value);
  if (writeIfNotShowable(hertz, 1000.0, text)) return;
  std::sprintf(text, "%5.4f", hertz);
}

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
