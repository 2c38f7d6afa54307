// The editor's layout as the artwork sees it: the editor's own rectangles
// as Boxes (frame pixels; right and bottom exclusive like every Box). The
// artwork is drawn around these.
#pragma once

#include "editor/editor_layout.h"
#include "tools/image/raster.h"

#include <array>

namespace layout {
constexpr Box boxOf(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
// Value fields paint their right and bottom edge too, so their boxes are one
// pixel larger than the fields' rectangles.
constexpr Box fieldBoxOf(const Rect& r) { return {r.left, r.top, r.right + 1, r.bottom + 1}; }

constexpr int editorWidth = editorLayout::editorWidth, editorHeight = editorLayout::editorHeight;
constexpr Box logo = boxOf(editorLayout::splash.rect);
constexpr Box waveDisplay = boxOf(editorLayout::waveDisplay.rect);
constexpr std::array<Box, shapeCount> shapeBoxesOf() {
  std::array<Box, shapeCount> boxes{};
  for (int s = 0; s < shapeCount; ++s) boxes[s] = boxOf(editorLayout::shapeButtons[s].rect);
  return boxes;
}
constexpr std::array<Box, shapeCount> shapeButtons = shapeBoxesOf();
constexpr Box speedKnob = boxOf(editorLayout::speedKnob.rect);
constexpr Box depthKnob = boxOf(editorLayout::depthKnob.rect);
constexpr Box monoStereoButton = boxOf(editorLayout::monoStereoButton.rect);
constexpr Box syncButton = boxOf(editorLayout::syncButton.rect);
constexpr Box faders[3] = {boxOf(editorLayout::inputFader.rect), boxOf(editorLayout::outputFader.rect),
                           boxOf(editorLayout::mixFader.rect)};  // in, out, mix
constexpr Box speedField = fieldBoxOf(editorLayout::speedField.rect);
constexpr Box depthField = fieldBoxOf(editorLayout::depthField.rect);
constexpr Box levelFields[3] = {fieldBoxOf(editorLayout::inputField.rect), fieldBoxOf(editorLayout::outputField.rect),
                                fieldBoxOf(editorLayout::mixField.rect)};
// The splash picture's version line.
constexpr int versionTop = editorLayout::splashTextLine.top, versionBottom = editorLayout::splashTextLine.bottom;

// Picture sizes.
constexpr int buttonWidth = editorLayout::buttonWidth, buttonHeight = editorLayout::buttonHeight;
constexpr int trackWidth = editorLayout::trackWidth, trackHeight = editorLayout::trackHeight;
constexpr int handleWidth = editorLayout::handleWidth, handleHeight = editorLayout::handleHeight;
constexpr int dotSize = editorLayout::dotSize;
// The fader handle's travel inside the track: its top row for value v is
// trunc(handleTravel * (1 - v)).
constexpr int handleTravel = trackHeight - handleHeight;
}  // namespace layout
