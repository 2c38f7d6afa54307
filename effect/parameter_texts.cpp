/*
 * Turns parameter values into host text and typed text back into values. The parameter's row is
 * looked up first, and its kind then decides the unit, the wording and how typed text is read.
 * Numbers that could outgrow the host's buffer go through writeFitted, which lets writeNamed take
 * those that have no usable digits.
 */
#include "effect/parameter_texts.h"

#include "effect/note_divisions.h"
#include "effect/parameters.h"
#include "effect/shapes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const char unknown[] = "???";

// Hosts give buffers for 8 characters and the terminator, which every value
// in 0..1 fits. A host may set any float: a number that is not one is
// named, and one whose text would be longer loses its decimals or is named
// too, rather than being converted to an integer without one or written
// past the host's buffer.
constexpr size_t textLimit = 8;

// Leaves text untouched when it returns false. Infinities count as huge, and what remains is short
// enough for writeFitted's 64 characters.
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
  // The second print runs only if the first is too long, replacing it in wide: 12345.6789 becomes
  // 12346, while -12345678 still needs nine characters and becomes -Huge.
  if (static_cast<size_t>(std::snprintf(wide, sizeof wide, format, number)) > textLimit &&
      static_cast<size_t>(std::snprintf(wide, sizeof wide, "%.0f", number)) > textLimit) {
    std::strcpy(text, number < 0 ? "-Huge" : "Huge");
    return;
  }
  std::strcpy(text, wide);
}

void formatPercentage(float value, char* text) {
  double percent = 100.0 * static_cast<double>(value);
  // Seven digits and a sign just fit. NaN fails this comparison, so it never reaches the integer
  // conversion.
  if (std::fabs(percent) < 10000000.0) {
    std::sprintf(text, "%d", static_cast<int>(percent));
    return;
  }
  // Truncating first keeps %.0f from rounding up, matching the integer branch, where 99.9 shows as
  // 99.
  writeFitted("%.0f", std::trunc(percent), text);
}

void formatHertz(float value, char* text) { writeFitted("%5.4f", speedInHertz(value), text); }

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
      if (syncOn)
        std::sprintf(text, "%s", noteDivisions[noteIndexOf(value)].name);
      else
        formatHertz(value, text);
      return;
    case ValueKind::Percent: formatPercentage(value, text); return;
  }
}

bool typedParameterValue(int32_t index, const char* text, float* value) {
  const ParameterInfo* p = parameterInfo(index);
  if (!p) return false;
  float x = 0.0f;
  // Text without a leading number counts as 0 and is still accepted.
  if (std::sscanf(text, "%f", &x) != 1 || std::isnan(x)) x = 0.0f;
  switch (p->kind) {
    case ValueKind::Percent:
    case ValueKind::Speed: {
      // Typed numbers are percentages for Speed too: 25 sets 0.25, and 150 is held at 1.
      double share = static_cast<double>(0.01f) * static_cast<double>(x);
      *value = share > 1.0 ? 1.0f : share < 0.0 ? 0.0f : static_cast<float>(share);
      return true;
    }
    case ValueKind::Switch: *value = isSwitchOn(x) ? 1.0f : 0.0f; return true;
    // Shapes take no typed text, and *value stays unwritten.
    case ValueKind::Shape: break;
  }
  return false;
}
