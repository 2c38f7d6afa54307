// Where the editor puts its controls (frame pixels; right and bottom
// exclusive like every Box). The artwork is drawn around these.
#pragma once

#include "tools/image/raster.h"

namespace layout {
constexpr int editorWidth = 320, editorHeight = 213;
constexpr Box logo{11, 8, 71, 23};
constexpr Box waveDisplay{15, 25, 202, 105};
constexpr Box shapeButtons[5] = {
    {16, 111, 50, 124}, {54, 111, 88, 124}, {92, 111, 126, 124}, {130, 111, 164, 124}, {168, 111, 202, 124}};
constexpr Box speedKnob{48, 155, 80, 187};
constexpr Box depthKnob{135, 155, 167, 187};
constexpr Box monoStereoButton{91, 154, 125, 167};
constexpr Box syncButton{91, 171, 125, 184};
constexpr Box faders[3] = {{215, 60, 241, 188}, {247, 60, 273, 188}, {279, 60, 305, 188}};  // in, out, mix
// Value fields paint their right and bottom edge too, so these boxes are one
// pixel larger than the fields' rectangles.
constexpr Box speedField{49, 139, 79, 151};
constexpr Box depthField{136, 139, 166, 151};
constexpr Box levelFields[3] = {{212, 39, 239, 51}, {245, 39, 272, 51}, {278, 39, 305, 51}};
// The splash picture's version line.
constexpr int versionTop = 140, versionBottom = 155;

// Picture sizes.
constexpr int buttonWidth = 34, buttonHeight = 13;
constexpr int trackWidth = 26, trackHeight = 128;
constexpr int handleWidth = 22, handleHeight = 9;
constexpr int dotSize = 6;
// The fader handle's travel inside the track: its top row for value v is
// trunc(handleTravel * (1 - v)).
constexpr int handleTravel = 119;
}  // namespace layout
