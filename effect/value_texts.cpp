#include "effect/value_texts.h"

#include "effect/parameters.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace {

// The number in the first format whose text takes at most width
// characters; a number that is not one is named, and so is one that no
// format fits or that no integer conversion could take.
void writeFitted(double number, std::initializer_list<const char*> formats, size_t width, char* text,
                 size_t size) {
  if (std::isnan(number)) {
    std::snprintf(text, size, "NaN");
    return;
  }
  if (std::fabs(number) < 1e9) {
    char wide[64];
    for (const char* format : formats) {
      if (static_cast<size_t>(std::snprintf(wide, sizeof wide, format, number)) <= width) {
        std::snprintf(text, size, "%s", wide);
        return;
      }
    }
  }
  std::snprintf(text, size, "%s", number < 0 ? "-Huge" : "Huge");
}

}  // namespace

void writeHostHertz(float speed, size_t width, char* text, size_t size) {
  writeFitted(speedInHertz(speed), {"%5.4f", "%.0f"}, width, text, size);
}

void writeHostPercent(float value, size_t width, char* text, size_t size) {
  const double percent = 100.0 * static_cast<double>(value);
  // Seven digits and a sign fit the host's width.
  if (std::fabs(percent) < 10000000.0) {
    std::snprintf(text, size, "%d", static_cast<int>(percent));
    return;
  }
  writeFitted(std::trunc(percent), {"%.0f"}, width, text, size);
}

void writeFieldHertz(float speed, size_t width, char* text, size_t size) {
  const double hertz = speedInHertz(speed);
  if (hertz >= 0.0 && hertz < 99.95) {
    std::snprintf(text, size, "%.1fHz", hertz);
    return;
  }
  writeFitted(hertz, {"%.1f", "%.0f"}, width, text, size);
}

void writeFieldPercent(float value, size_t width, char* text, size_t size) {
  const double rounded = 100.0 * static_cast<double>(value) + 0.5;
  if (rounded > -100.0 && rounded < 1000.0) {
    std::snprintf(text, size, "%d%%", static_cast<int>(rounded));
    return;
  }
  writeFitted(std::trunc(rounded), {"%.1f", "%.0f"}, width, text, size);
}
