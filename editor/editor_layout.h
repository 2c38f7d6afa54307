// Where the editor's controls stand, the tags that say what each stands for,
// and the bitmaps they show. The editor is built from these, the artwork is
// drawn around them and the tests aim at them, so moving a control is one
// line here.
#pragma once

#include "effect/parameters.h"
#include "effect/shapes.h"
#include "host/geometry.h"

#include <cstdint>

namespace editorLayout {

// Tags beside the parameter indices that the knobs, faders and buttons carry.
enum : int32_t {
  TAG_FIELD_OFFSET = 100,  // a value field's tag is this plus its parameter
  TAG_SHAPE_FIRST = firstShapeCode,  // the shape buttons carry the shape codes
  TAG_SHAPE_LAST = lastShapeCode,
  TAG_SPLASH = 2000,
  TAG_NOTE_MENU = 2001,
  TAG_WAVE_DISPLAY = 9999,
};

constexpr int32_t fieldTag(int32_t parameter) { return TAG_FIELD_OFFSET + parameter; }

// Module bitmap resources.
enum : int32_t {
  BITMAP_BACKGROUND = 1001,
  BITMAP_FADER_TRACK = 1002,
  BITMAP_FADER_HANDLE = 1003,
  BITMAP_KNOB_DOT = 1005,
  BITMAP_MONO_STEREO = 1007,
  BITMAP_SYNC = 1008,
  BITMAP_SPLASH = 1010,
};  // and each shape's button picture, in the shape table

// The pictures' sizes. A button picture holds two states, one above the other.
constexpr int32_t editorWidth = 320, editorHeight = 213;
constexpr int32_t buttonWidth = 34, buttonHeight = 13;
constexpr int32_t trackWidth = 26, trackHeight = 128;
constexpr int32_t handleWidth = 22, handleHeight = 9;
constexpr int32_t dotSize = 6;

struct Place {
  int32_t tag;
  Rect rect;  // frame pixels
};

// In the editor's order of creation, in which later controls lie on top.
constexpr Place waveDisplay{TAG_WAVE_DISPLAY, {15, 25, 202, 105}};
// In shape order, each carrying its shape's code.
constexpr Place shapeButtons[shapeCount] = {
    {shapes[0].code, {16, 111, 50, 124}},
    {shapes[1].code, {54, 111, 88, 124}},
    {shapes[2].code, {92, 111, 126, 124}},
    {shapes[3].code, {130, 111, 164, 124}},
    {shapes[4].code, {168, 111, 202, 124}},
};
constexpr Place depthKnob{PARAM_DEPTH, {135, 155, 167, 187}};
constexpr Place depthField{fieldTag(PARAM_DEPTH), {136, 139, 165, 150}};
constexpr Place speedKnob{PARAM_SPEED, {48, 155, 80, 187}};
constexpr Place speedField{fieldTag(PARAM_SPEED), {49, 139, 78, 150}};
// Over the Speed field while Sync is on, invisible, so the field's text shows.
constexpr Place noteMenu{TAG_NOTE_MENU, speedField.rect};
constexpr Place outputFader{PARAM_OUTPUT_LEVEL, {247, 60, 273, 188}};
constexpr Place outputField{fieldTag(PARAM_OUTPUT_LEVEL), {245, 39, 271, 50}};
constexpr Place inputFader{PARAM_INPUT_LEVEL, {215, 60, 241, 188}};
constexpr Place inputField{fieldTag(PARAM_INPUT_LEVEL), {212, 39, 238, 50}};
constexpr Place mixFader{PARAM_MIX_LEVEL, {279, 60, 305, 188}};
constexpr Place mixField{fieldTag(PARAM_MIX_LEVEL), {278, 39, 304, 50}};
constexpr Place monoStereoButton{PARAM_MONO_STEREO, {91, 154, 125, 167}};
constexpr Place syncButton{PARAM_SYNC, {91, 171, 125, 184}};
// The logo area; a click on it shows the splash picture over the whole
// editor, with the version line drawn in splashTextLine.
constexpr Place splash{TAG_SPLASH, {11, 8, 71, 23}};
constexpr Rect splashShownRect{0, 0, editorWidth, editorHeight};
constexpr Rect splashTextLine{0, 140, editorWidth, 155};
constexpr Point splashTextOrigin{splashTextLine.left, splashTextLine.top};

// A fader's handle travels from the top of its track down to where its
// bottom edge meets the track's.
constexpr int32_t handleTopmost(const Rect& fader) { return fader.top; }
constexpr int32_t handleLowest(const Rect& fader) { return fader.bottom - handleHeight; }

constexpr Point centreOf(const Rect& r) { return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

}  // namespace editorLayout
