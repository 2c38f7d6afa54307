// The effect's parameters, one row each: what the host reads of them, where
// the effect keeps them and what the editor shows for them. The editor's
// controls carry the parameter indices as their tags.
#pragma once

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

// What the editor shows for a parameter.
enum class EditorControl : uint8_t { ShapeButtons, Knob, Fader, Button };

struct ParameterInfo {
  int32_t index;
  const char* name;
  ValueKind kind;
  const char* offText;  // a switch's texts
  const char* onText;
  EditorControl control;
  bool field;  // the editor also shows the value in a field that takes typed text
  // The effect keeps one array per parameter, indexed by program; this is
  // the parameter's place among them.
  int32_t storage;
  // Where the parameter comes in the order in which a program change passes
  // the values on, and in the order in which the editor sets its controls.
  int32_t programOrder;
  int32_t refreshOrder;
};

constexpr ParameterInfo parameterTable[] = {
    {PARAM_WAVEFORM, "WaveForm", ValueKind::Shape, "", "", EditorControl::ShapeButtons, false, 5, 2, 0},
    {PARAM_DEPTH, "Depth", ValueKind::Percent, "", "", EditorControl::Knob, true, 2, 4, 3},
    {PARAM_SYNC, "Sync", ValueKind::Switch, "Off", "On", EditorControl::Button, false, 7, 0, 2},
    {PARAM_SPEED, "Speed", ValueKind::Speed, "", "", EditorControl::Knob, true, 0, 3, 4},
    {PARAM_INPUT_LEVEL, "Input Level", ValueKind::Percent, "", "", EditorControl::Fader, true, 1, 5, 5},
    {PARAM_OUTPUT_LEVEL, "Output Level", ValueKind::Percent, "", "", EditorControl::Fader, true, 4, 6, 6},
    {PARAM_MIX_LEVEL, "Mix Level", ValueKind::Percent, "", "", EditorControl::Fader, true, 3, 7, 7},
    {PARAM_MONO_STEREO, "Mono/Stereo", ValueKind::Switch, "Mono", "Stereo", EditorControl::Button, false, 6, 1, 1},
};

constexpr int32_t modulatorParameterCount = static_cast<int32_t>(sizeof parameterTable / sizeof parameterTable[0]);

// The row of an index, or null outside 0..count - 1.
constexpr const ParameterInfo* parameterInfo(int32_t index) {
  return index >= 0 && index < modulatorParameterCount ? &parameterTable[index] : nullptr;
}

// The parameter indices in the order one of the rankings above gives.
struct ParameterOrder {
  int32_t indices[modulatorParameterCount];
};

constexpr ParameterOrder orderBy(int32_t ParameterInfo::*rank) {
  ParameterOrder order{};
  for (const ParameterInfo& p : parameterTable) order.indices[p.*rank] = p.index;
  return order;
}

constexpr ParameterOrder programChangeOrder = orderBy(&ParameterInfo::programOrder);
constexpr ParameterOrder editorRefreshOrder = orderBy(&ParameterInfo::refreshOrder);

// Each index, storage place and rank exactly once.
constexpr bool parameterTableIsWhole() {
  for (int32_t i = 0; i < modulatorParameterCount; ++i) {
    if (parameterTable[i].index != i) return false;
    int32_t storage = 0, program = 0, refresh = 0;
    for (const ParameterInfo& p : parameterTable) {
      storage += p.storage == i;
      program += p.programOrder == i;
      refresh += p.refreshOrder == i;
    }
    if (storage != 1 || program != 1 || refresh != 1) return false;
  }
  return true;
}
static_assert(parameterTableIsWhole(), "every parameter needs its own index, storage place and ranks");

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
