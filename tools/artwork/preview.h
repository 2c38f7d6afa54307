// Pictures of the editor as it will look: the bitmaps composed the way the
// controls draw them, for judging the artwork.
#pragma once

#include "tools/artwork/artwork.h"

#include <string>
#include <vector>

struct Pictures {
  Raster background, track, handle, dot, monoStereo, sync, splash;
  std::vector<Raster> shapes;  // in shape order
};

struct EditorState {
  int shape;  // index into shapes
  bool sync, stereo;
  float speed, depth;
  float levels[3];
  std::string speedText, depthText, levelTexts[3];
};

Raster composeEditor(const Pictures& pictures, const Fonts& fonts, const EditorState& state);
// The splash picture with its version line.
Raster composeSplash(const Pictures& pictures, const Fonts& fonts);
// Every pixel as a square of factor x factor, for looking closely.
Raster magnify(const Raster& picture, int factor);
