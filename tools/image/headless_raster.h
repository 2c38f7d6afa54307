// The headless platform's pictures as the tools' Raster, for plxhost's
// window pictures and the tests that hand what the platform drew to code
// that works on Rasters. Native builds only, as the platform is.
#pragma once

#include "platform/headless/testing_gdi.h"
#include "tools/image/raster.h"

inline Raster rasterOf(const headless::Image& image) {
  Raster picture(image.width, image.height);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.set(x, y, rgbOfPixel(image.at(x, y)));
  return picture;
}
