// What the host reads of the parameters: names, units, value texts, and the
// values of typed texts.
#pragma once

#include <cstdint>

// "???" for an index outside 0..7.
const char* parameterNameOf(int32_t index);
const char* parameterUnitOf(int32_t index, bool syncOn);

// Writes the display text of a value, at most 8 characters (the host's limit).
void formatParameterText(int32_t index, float value, bool syncOn, char* text);

// The value a typed text sets; false when the parameter takes no typed text.
bool typedParameterValue(int32_t index, const char* text, float* value);
