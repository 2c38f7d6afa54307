// The base's number texts: always 8 characters and a terminating zero.
#include "host/effect_base.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
// The three fixed texts are padded with spaces to eight characters, the width of the number texts
// they stand in for.
const char hugeText[] = " Huge!  ";
const char minusInfinityText[] = "  -oo   ";
const char notANumberText[] = "  NaN   ";
}  // namespace

// Writes up to nine bytes, the zero included. The integer part is laid down first and the fraction
// fills what is left of the width: 3.5 gives 3.500000 and -0.5 gives -0.50000.
void EffectBase::floatToText(float value, char* text) {
  if (!text) return;
  double v = static_cast<double>(value);
  // Tested first because a NaN passes every later comparison as false and would reach the casts to
  // int.
  if (std::isnan(v)) {
    std::strcpy(text, notANumberText);
    return;
  }
  bool negative = false;
  if (v < 0) {
    negative = true;
    v = -v;
  }
  // The sign takes one place, so a negative number has seven digits at most and a positive one
  // eight. Infinities end here too.
  if ((negative && v > 9999999.0) || (!negative && v > 99999999.0)) {
    std::strcpy(text, hugeText);
    return;
  }
  char integerDigits[9];
  int digitCount = 0;
  double f = std::floor(v);
  integerDigits[digitCount++] = static_cast<char>('0' + static_cast<int>(std::fmod(f, 10.0)));
  // Counts the places taken so far: the first digit, the point and perhaps the sign.
  int used = negative ? 3 : 2;
  double x = f * 0.1;
  // All integer digits are kept: an integer part that fills the width on its
  // own is written without the point rather than losing its leading digits.
  while (x >= 1.0 && digitCount < 8) {
    // Digits are collected lowest first, 120 as 0, 2, 1, and are written out backwards below.
    integerDigits[digitCount++] = static_cast<char>('0' + static_cast<int>(std::fmod(x, 10.0)));
    x = x * 0.1;
    ++used;
  }
  // 1234567 uses eight places and keeps its point, while 12345678 would need nine and goes
  // without.
  bool withPoint = used <= 8;
  char* out = text;
  if (negative) *out++ = '-';
  while (digitCount > 0) *out++ = integerDigits[--digitCount];
  if (withPoint) *out++ = '.';
  if (used < 8) {
    int n = 8 - used;
    // Moves the n wanted decimals before the point. They are then taken from the right, and what
    // lies beyond them is cut off, not rounded.
    double y = std::fmod(v, 1.0) * std::pow(10.0, n);
    char fraction[8];
    for (int i = n - 1; i >= 0; --i) {
      if (y <= 0) {
        fraction[i] = '0';
      } else {
        fraction[i] = static_cast<char>('0' + static_cast<int>(std::fmod(y, 10.0)));
        y = y * 0.1;
      }
    }
    std::memcpy(out, fraction, static_cast<size_t>(n));
    out += n;
  }
  *out = 0;
}

// A gain of 10 gives 20.00000. Zero, negative and NaN gains have no logarithm to show and get the
// minus infinity text.
void EffectBase::decibelsToText(float gain, char* text) {
  if (gain > 0)
    floatToText(static_cast<float>(20.0 * std::log10(static_cast<double>(gain))), text);
  else if (text)
    std::strcpy(text, minusInfinityText);
}

// Turns a period in samples into a frequency: 100 samples at 44100 give 441.0000. Zero is shown as
// 0, where the division would give infinity.
void EffectBase::hertzToText(float samples, char* text) {
  if (samples == 0)
    floatToText(0.0f, text);
  else
    floatToText(static_cast<float>(static_cast<double>(getSampleRate()) / samples), text);
}

// 441 samples at a rate of 44100 give 10.00000.
void EffectBase::millisecondsToText(float samples, char* text) {
  double product = static_cast<double>(samples) * 1000.0;
  floatToText(static_cast<float>(product / static_cast<double>(getSampleRate())), text);
}

void EffectBase::integerToText(int32_t value, char* text) {
  if (!text) return;
  // The first number with nine digits, one more than the width holds.
  if (value >= 100000000) {
    std::strcpy(text, hugeText);
    return;
  }
  char wide[16];
  std::snprintf(wide, sizeof wide, "%7d", static_cast<int>(value));
  wide[8] = 0;
  std::strcpy(text, wide);
}
