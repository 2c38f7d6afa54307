// The pieces every picture of the panel is built from: the brushed surface,
// bevels and recesses lit from the top left, engraved lines, screws.
#pragma once

#include "tools/image/raster.h"
#include "tools/artwork/shapes.h"

#include <cstdint>

// A fixed pseudo-random value in 0..1 for a pixel and a seed, so the grain
// is the same on every run.
float grainAt(int x, int y, uint32_t seed);

// Horizontal brushed metal: a vertical gradient with streaks along the rows.
void paintBrushed(Raster& r, Box area, Colour top, Colour bottom, uint32_t seed, float grain);

// A one-pixel frame on the outermost pixels of area: raised means lit along
// the top and left, shaded along the bottom and right; sunken the reverse.
void paintBevel(Raster& r, Box area, bool raised, float lightOpacity, float darkOpacity);

// A hole cut into the panel around inner: a sunken frame of the given width
// just outside it.
void paintRecess(Raster& r, Box inner, int width);

// A groove: a dark line with a lit line below it (or right of it).
void paintGrooveH(Raster& r, int left, int right, int y, float opacity = 1.0f);
void paintGrooveV(Raster& r, int x, int top, int bottom, float opacity = 1.0f);

void paintScrew(Raster& r, Vec centre, float radius);

// A soft shadow of a round shape, offset to the lower right.
void paintRoundShadow(Raster& r, Vec centre, float radius, float spread, float opacity);
