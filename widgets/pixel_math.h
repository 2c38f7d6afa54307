// Turning computed positions into pixels. The values behind them may be
// anything a host set (not a number, infinite, far out of range), so the
// conversion is guarded: not a number gives 0, and the rest is held to a
// range no window reaches before it is truncated toward zero.
#pragma once

#include <cmath>
#include <cstdint>

constexpr double pixelLimit = 1.0e6;

inline int32_t truncateToPixel(double x) {
  if (std::isnan(x)) return 0;
  if (x > pixelLimit) return static_cast<int32_t>(pixelLimit);
  if (x < -pixelLimit) return -static_cast<int32_t>(pixelLimit);
  return static_cast<int32_t>(x);
}
