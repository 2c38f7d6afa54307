/*
 * Draws into an array of three bytes a pixel and encodes it as PNG. The lines and rectangles all
 * end in blend, by way of point; after construction it is the one place that changes pixels, and
 * it drops those outside the picture. Saving gives the encoder a callback that passes its bytes on
 * to the output file and keeps the first write error for writePng to report.
 */
#include "tools/plxhost/raster.h"

#include "tools/plxhost/output_file.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

Raster::Raster(int width, int height, Rgb background)
    : w(std::max(width, 1)), h(std::max(height, 1)),
      pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3) {
  for (size_t i = 0; i < pixels.size(); i += 3) {
    pixels[i] = background.r;
    pixels[i + 1] = background.g;
    pixels[i + 2] = background.b;
  }
}

void Raster::blend(int x, int y, Rgb color, float coverage) {
  // The negated test also drops a coverage that is NaN.
  if (x < 0 || y < 0 || x >= w || y >= h || !(coverage > 0.0f)) return;
  if (coverage > 1.0f) coverage = 1.0f;
  uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
  const uint8_t target[3] = {color.r, color.g, color.b};
  for (int c = 0; c < 3; ++c) {
    float mixed = static_cast<float>(p[c]) + (static_cast<float>(target[c]) - p[c]) * coverage;
    // Rounds to the nearest level: white over black at coverage 0.5 mixes to 127.5 and is stored
    // as 128.
    p[c] = static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, mixed))));
  }
}

void Raster::fillRect(int left, int top, int right, int bottom, Rgb color) {
  // Clipping here spares the loops the points blend would drop; an empty or inverted rectangle
  // draws nothing.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, w);
  bottom = std::min(bottom, h);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) point(x, y, color);
}

namespace {
// A dash of 0 means a solid line and is tested first, so the default dash and gap of 0 never reach
// the remainder. With dash 4 and gap 2, steps 0 to 3 are drawn and 4 and 5 skipped.
bool dashOn(int step, int dash, int gap) { return dash <= 0 || step % (dash + gap) < dash; }
}  // namespace

void Raster::horizontalLine(int left, int right, int y, Rgb color, int dash, int gap) {
  if (left > right) std::swap(left, right);
  for (int x = left; x <= right; ++x)
    if (dashOn(x - left, dash, gap)) point(x, y, color);
}

void Raster::verticalLine(int x, int top, int bottom, Rgb color, int dash, int gap) {
  if (top > bottom) std::swap(top, bottom);
  for (int y = top; y <= bottom; ++y)
    if (dashOn(y - top, dash, gap)) point(x, y, color);
}

void Raster::frameRect(int left, int top, int right, int bottom, Rgb color) {
  horizontalLine(left, right, top, color);
  horizontalLine(left, right, bottom, color);
  verticalLine(left, top, bottom, color);
  verticalLine(right, top, bottom, color);
}

namespace {
struct PngSink {
  OutputFile* file;
  std::string error;
  bool failed = false;
};

void writeToSink(void* context, void* bytes, int size) {
  PngSink* sink = static_cast<PngSink*>(context);
  // The encoder cannot be stopped from its callback, so after a failed write the remaining pieces
  // are dropped.
  if (sink->failed || size <= 0) return;
  if (!sink->file->write(bytes, static_cast<size_t>(size), sink->error)) sink->failed = true;
}
}  // namespace

bool Raster::writePng(OutputFile& file, std::string& error) const {
  PngSink sink{&file, std::string()};
  if (!stbi_write_png_to_func(writeToSink, &sink, w, h, 3, pixels.data(), w * 3)) {
    error = "cannot write '" + file.target() + "': the PNG encoder failed";
    return false;
  }
  if (sink.failed) {
    error = sink.error;
    return false;
  }
  return true;
}
