// The oscillator's five shapes: 3600 points per cycle and eight guard
// entries behind it, constant data shared by every instance.
#pragma once

#include <cstdint>

constexpr int waveTableCycle = 3600;
constexpr int waveTableLength = 3608;

struct WaveTable {
  float values[waveTableLength];
};

extern const WaveTable fallingSawTable;   // "Saw neg."
extern const WaveTable risingSawTable;    // "Saw pos."
extern const WaveTable raisedCosineTable; // "Sine"
extern const WaveTable squareTable;       // "Square"
extern const WaveTable triangleTable;     // "Triangle"

// The table of a shape code: 1000 raised cosine, 1001 square, 1002 rising
// saw, 1003 falling saw, anything else the triangle.
const WaveTable& waveTableFor(int32_t shapeCode);
