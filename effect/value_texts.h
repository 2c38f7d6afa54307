// The texts of a Speed value's rate in hertz and of a percentage, as the
// host's parameter texts and the editor's value fields show them. Each
// reader has its own format for the values of the parameters' range. A
// host may set any float: a text that would be wider than its reader takes
// is shortened (the unit dropped, then decimals) until it fits, or named,
// so that no reader shows a clipped, other number.
#pragma once

#include <cstddef>

// The host's buffers take 8 characters and the terminator.
constexpr size_t hostTextWidth = 8;
// A value field shows about five glyphs.
constexpr size_t fieldTextWidth = 5;

// For the host: the rate with four decimals, "%5.4f" (0.0100 to 50.0000),
// and the percentage truncated, "%d" (0.63 gives 62).
void writeHostHertz(float speed, size_t width, char* text, size_t size);
void writeHostPercent(float value, size_t width, char* text, size_t size);

// For a field: the rate with one decimal and its unit, "%.1fHz" (0.0Hz to
// 50.0Hz), and the percentage rounded, with its sign, "%d%%" (0.63 gives
// 63%).
void writeFieldHertz(float speed, size_t width, char* text, size_t size);
void writeFieldPercent(float value, size_t width, char* text, size_t size);
