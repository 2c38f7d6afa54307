/*
 * Turns parameter values into the texts a host shows, and typed text back into values. Each
 * function looks up the parameter's row and, except for the name, lets its kind choose the
 * wording. No state is kept: the caller passes in whether Sync is on, which switches Speed between
 * hertz and note names.
 */
#include "effect/parameter_texts.h"

#include "effect/note_divisions.h"
#include "effect/parameters.h"
#include "effect/shapes.h"
#include "effect/value_texts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
const char unknown[] = "???";
}  // namespace

const char* parameterNameOf(int32_t index) {
  const ParameterInfo* p = parameterInfo(index);
  return p ? p->name : unknown;
}

const char* parameterUnitOf(int32_t index, bool syncOn) {
  const ParameterInfo* p = parameterInfo(index);
  if (!p) return unknown;
  switch (p->kind) {
    case ValueKind::Percent: return "%";
    case ValueKind::Speed: return syncOn ? "Note" : "Hz";
    case ValueKind::Shape:
    case ValueKind::Switch: break;
  }
  // Shapes and switches have no unit.
  return "";
}

void formatParameterText(int32_t index, float value, bool syncOn, char* text) {
  const ParameterInfo* p = parameterInfo(index);
  if (!p) {
    std::strcpy(text, unknown);
    return;
  }
  switch (p->kind) {
    case ValueKind::Shape: std::strcpy(text, shapeOf(value).name); return;
    case ValueKind::Switch: std::strcpy(text, isSwitchOn(value) ? p->onText : p->offText); return;
    case ValueKind::Speed:
      // With Sync on, 0.5 gives 17 * 0.5 + 0.5 = 9, the note at index 9.
      if (syncOn)
        std::sprintf(text, "%s", noteDivisions[noteIndexOf(value)].name);
      else
        writeHostHertz(value, hostTextWidth, text, hostTextWidth + 1);
      return;
    case ValueKind::Percent: writeHostPercent(value, hostTextWidth, text, hostTextWidth + 1); return;
  }
}

bool typedParameterValue(int32_t index, const char* text, float* value) {
  const ParameterInfo* p = parameterInfo(index);
  if (!p) return false;
  float x = 0.0f;
  // Text that does not start with a number counts as 0 and is not refused.
  if (std::sscanf(text, "%f", &x) != 1 || std::isnan(x)) x = 0.0f;
  switch (p->kind) {
    case ValueKind::Percent:
    case ValueKind::Speed: {
      // The number is a percentage of the control's range, limited to 0..1: 25 gives 0.25, 150
      // gives 1 and -5 gives 0.
      double share = static_cast<double>(0.01f) * static_cast<double>(x);
      *value = share > 1.0 ? 1.0f : share < 0.0 ? 0.0f : static_cast<float>(share);
      return true;
    }
    case ValueKind::Switch: *value = isSwitchOn(x) ? 1.0f : 0.0f; return true;
    case ValueKind::Shape: break;
  }
  return false;
}
