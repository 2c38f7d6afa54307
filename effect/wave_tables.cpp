// The tables are computed by the compiler, so they sit in read-only data and
// nothing runs at load. Every entry is its rule rounded to five decimals.
#include "effect/wave_tables.h"

#include <algorithm>

namespace {

// floor() for the non-negative values the rounding sees.
constexpr double floorNonNegative(double x) {
  double truncated = static_cast<double>(static_cast<int64_t>(x));
  return truncated > x ? truncated - 1.0 : truncated;
}

constexpr float roundToFiveDecimals(double x) {
  return static_cast<float>(floorNonNegative(x * 100000.0 + 0.5) / 100000.0);
}

constexpr double pi = 3.14159265358979323846;

// Taylor series, used only for |x| <= pi/4 where 12 terms are exact to the
// last bit of a double.
constexpr double seriesCos(double x) {
  double term = 1.0, sum = 1.0;
  for (int n = 1; n <= 12; ++n) {
    term *= -x * x / static_cast<double>((2 * n - 1) * (2 * n));
    sum += term;
  }
  return sum;
}

constexpr double seriesSin(double x) {
  double term = x, sum = x;
  for (int n = 1; n <= 12; ++n) {
    term *= -x * x / static_cast<double>((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

// cos(2*pi*i/3600), reduced by the symmetries of the circle to an angle of
// at most 45 degrees (450 steps) before the series is used.
constexpr double cosineOfStep(int i) {
  int j = i % 3600;
  if (j > 1800) j = 3600 - j;
  double sign = 1.0;
  if (j > 900) {
    j = 1800 - j;
    sign = -1.0;
  }
  if (j <= 450) return sign * seriesCos(2.0 * pi * j / 3600.0);
  return sign * seriesSin(2.0 * pi * (900 - j) / 3600.0);
}

enum class Rule { FallingSaw, RisingSaw, RaisedCosine, Square, Triangle };

constexpr float squareValue(int i) {
  if (i <= 10) return roundToFiveDecimals(i / 10.0);
  if (i <= 1791) return 1.0f;
  if (i <= 1801) return roundToFiveDecimals((1801 - i) / 10.0);
  if (i <= 3591) return 0.0f;
  if (i <= 3601) return roundToFiveDecimals((i - 3591) / 10.0);
  return 1.0f;
}

constexpr float entry(Rule rule, int i) {
  bool guard = i >= waveTableCycle;
  switch (rule) {
    case Rule::FallingSaw: return guard ? 0.0f : roundToFiveDecimals(1.0 - i / 3600.0);
    case Rule::RisingSaw: return guard ? 1.0f : roundToFiveDecimals(i / 3600.0);
    case Rule::RaisedCosine: return roundToFiveDecimals(0.5 + 0.5 * cosineOfStep(i));
    case Rule::Square: return squareValue(i);
    case Rule::Triangle:
      if (guard) return 0.0f;
      return i <= 1800 ? roundToFiveDecimals(i / 1800.0) : roundToFiveDecimals(2.0 - i / 1800.0);
  }
  return 0.0f;
}

constexpr WaveTable makeTable(Rule rule) {
  WaveTable table{};
  for (int i = 0; i < waveTableLength; ++i) table.values[i] = entry(rule, i);
  return table;
}

}  // namespace

constexpr WaveTable fallingSawTable = makeTable(Rule::FallingSaw);
constexpr WaveTable risingSawTable = makeTable(Rule::RisingSaw);
constexpr WaveTable raisedCosineTable = makeTable(Rule::RaisedCosine);
constexpr WaveTable squareTable = makeTable(Rule::Square);
constexpr WaveTable triangleTable = makeTable(Rule::Triangle);

void rotateWaveTable(const float* source, int32_t lead, WaveTable& rotated) {
  std::copy(source + lead, source + waveTableCycle, rotated.values);
  std::copy(source, source + lead, rotated.values + (waveTableCycle - lead));
  std::copy(rotated.values, rotated.values + (waveTableLength - waveTableCycle), rotated.values + waveTableCycle);
}
