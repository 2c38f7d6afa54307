// The editor's pictures, one maker per bitmap resource.
#pragma once

#include "effect/shapes.h"
#include "tools/artwork/lettering.h"
#include "tools/image/raster.h"

#include <string>

struct Fonts {
  explicit Fonts(const std::string& directory);
  bool loaded() const { return bold.loaded() && regular.loaded() && narrowBold.loaded(); }
  Typeface bold, regular, narrowBold;
};

Raster makeFaderTrack();  // 1002
Raster makeFaderHandle();  // 1003
Raster makeKnobDot();  // 1005
Raster makeBackground(const Fonts& fonts);  // 1001
// The buttons are cut from the background they sit on, so their rounded
// corners blend into it.
Raster makeMonoStereoButton(const Fonts& fonts, const Raster& background);  // 1007
Raster makeSyncButton(const Fonts& fonts, const Raster& background);  // 1008
// The button of shapes[s], drawn for its code.
Raster makeShapeButton(int32_t s, const Raster& background);
Raster makeSplash(const Fonts& fonts);  // 1010

// The centres of the knob's dot ring inside its 32 x 32 box, dot i for the
// value i / 12, and the pixels of the 13-pixel dot around a centre.
struct Pixel {
  int x, y;
};
Pixel knobDotCentre(int i);
constexpr Pixel knobDotShape[13] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1},
                                    {0, 1},   {1, 1},  {0, -2}, {-2, 0}, {2, 0}, {0, 2}};
constexpr int knobDotCount = 13;

// Capitals with a soft shadow below, centred on centreX.
void paintLabel(Raster& r, const Typeface& face, const std::string& text, float centreX, int baseline,
                float capHeight, int tracking, Colour colour);
