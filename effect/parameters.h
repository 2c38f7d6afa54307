// The effect's parameters, one row each: what the host reads of them, how
// their values read as text, and their values in the factory programs; and
// the orders in which the effect keeps them and passes them on. The
// editor's controls carry the parameter indices as their tags.
#pragma once

#include <array>
#include <cstdint>

enum : int32_t {
  PARAM_WAVEFORM = 0,
  PARAM_DEPTH = 1,
  PARAM_SYNC = 2,
  PARAM_SPEED = 3,
  PARAM_INPUT_LEVEL = 4,
  PARAM_OUTPUT_LEVEL = 5,
  PARAM_MIX_LEVEL = 6,
  PARAM_MONO_STEREO = 7,
};

constexpr int32_t modulatorProgramCount = 8;

// How a value reads as text and what a typed text sets: a shape name; a
// percentage; a switch with its two texts; Speed, a note while Sync is on
// and hertz otherwise.
enum class ValueKind : uint8_t { Shape, Percent, Switch, Speed };

struct ParameterInfo {
  int32_t index;
  const char* name;
  ValueKind kind;
  const char* offText;  // a switch's texts
  const char* onText;
  float factoryValues[modulatorProgramCount];  // by program number, as the names below
};

// The factory programs, by program number; program 0 is current in a new
// effect.
constexpr const char* factoryProgramNames[modulatorProgramCount] = {
    "Bar Ramp Up", "Swirl", "Half Beat Off", "Bar Ramp Down", "Distortion", "Bouncer", "Switcher", "Mover",
};

// Below each row, the parameter's values in the factory programs, in the
// order of their names above.
constexpr ParameterInfo parameterTable[] = {
    {PARAM_WAVEFORM, "WaveForm", ValueKind::Shape, "", "",
     {0.5f,  0.0f,  0.25f, 0.75f, 0.0f,  0.0f,  0.25f, 0.75f}},
    {PARAM_DEPTH, "Depth", ValueKind::Percent, "", "",
     {1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  0.63f}},
    {PARAM_SYNC, "Sync", ValueKind::Switch, "Off", "On",
     {1.0f,  1.0f,  1.0f,  1.0f,  0.0f,  0.0f,  1.0f,  1.0f}},
    {PARAM_SPEED, "Speed", ValueKind::Speed, "", "",
     {0.0f,  0.22f, 0.0f,  0.0f,  0.88f, 0.12f, 0.06f, 0.6f}},
    {PARAM_INPUT_LEVEL, "Input Level", ValueKind::Percent, "", "",
     {1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f}},
    {PARAM_OUTPUT_LEVEL, "Output Level", ValueKind::Percent, "", "",
     {1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f}},
    {PARAM_MIX_LEVEL, "Mix Level", ValueKind::Percent, "", "",
     {1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f}},
    {PARAM_MONO_STEREO, "Mono/Stereo", ValueKind::Switch, "Mono", "Stereo",
     {0.0f,  0.0f,  0.0f,  0.0f,  1.0f,  1.0f,  1.0f,  1.0f}},
};

constexpr int32_t modulatorParameterCount = static_cast<int32_t>(sizeof parameterTable / sizeof parameterTable[0]);

// The row of an index, or null outside 0..count - 1.
constexpr const ParameterInfo* parameterInfo(int32_t index) {
  return index >= 0 && index < modulatorParameterCount ? &parameterTable[index] : nullptr;
}

// Every parameter once, in some order.
using ParameterOrder = int32_t[modulatorParameterCount];

// The effect keeps one array of values per parameter, indexed by program,
// in this order.
constexpr ParameterOrder storageOrder = {PARAM_SPEED,        PARAM_INPUT_LEVEL, PARAM_DEPTH,       PARAM_MIX_LEVEL,
                                         PARAM_OUTPUT_LEVEL, PARAM_WAVEFORM,    PARAM_MONO_STEREO, PARAM_SYNC};
// A program change passes the values on in this order, and the editor,
// opening, sets its controls in the other.
constexpr ParameterOrder programChangeOrder = {PARAM_SYNC,  PARAM_MONO_STEREO, PARAM_WAVEFORM,     PARAM_SPEED,
                                               PARAM_DEPTH, PARAM_INPUT_LEVEL, PARAM_OUTPUT_LEVEL, PARAM_MIX_LEVEL};
constexpr ParameterOrder editorRefreshOrder = {PARAM_WAVEFORM, PARAM_MONO_STEREO, PARAM_SYNC,         PARAM_DEPTH,
                                               PARAM_SPEED,    PARAM_INPUT_LEVEL, PARAM_OUTPUT_LEVEL, PARAM_MIX_LEVEL};

constexpr bool isPermutation(const ParameterOrder& order) {
  for (int32_t index = 0; index < modulatorParameterCount; ++index) {
    int32_t seen = 0;
    for (int32_t p : order) seen += p == index;
    if (seen != 1) return false;
  }
  return true;
}
static_assert(isPermutation(storageOrder) && isPermutation(programChangeOrder) && isPermutation(editorRefreshOrder),
              "an order names every parameter once");

constexpr bool rowsAreIndexed() {
  for (int32_t i = 0; i < modulatorParameterCount; ++i)
    if (parameterTable[i].index != i) return false;
  return true;
}
static_assert(rowsAreIndexed(), "row i of the parameter table is parameter i");

// By parameter index, its place in an order.
constexpr std::array<int32_t, modulatorParameterCount> placesIn(const ParameterOrder& order) {
  std::array<int32_t, modulatorParameterCount> places{};
  for (int32_t place = 0; place < modulatorParameterCount; ++place) places[order[place]] = place;
  return places;
}

constexpr std::array<int32_t, modulatorParameterCount> storagePlaces = placesIn(storageOrder);

// Switches are on above one half, so 0.5 itself is off.
constexpr bool isSwitchOn(float value) { return value > 0.5f; }

// Free running, Speed spans 0.01 to 50 Hz.
constexpr float slowestHertz = 0.01f;
constexpr float hertzSpan = 49.99f;

// The rate in hertz of a Speed value: 49.99 * v + 0.01.
constexpr double speedInHertz(float speed) {
  return static_cast<double>(hertzSpan) * static_cast<double>(speed) + static_cast<double>(slowestHertz);
}

// The Speed value of a rate in hertz, unlimited: 0.020004 is 1 / 49.99 to a
// float's precision.
constexpr double speedOfHertz(double hertz) {
  return (hertz - static_cast<double>(slowestHertz)) * static_cast<double>(0.020004f);
}
