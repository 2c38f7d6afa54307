// The oscillator's tables: 3600 points per cycle and eight guard entries
// behind it, constant data shared by every instance. Which shape reads
// which table is the shape table's (effect/shapes.h).
#pragma once

#include <cstdint>

constexpr int waveTableCycle = 3600;
constexpr int waveTableLength = 3608;

struct WaveTable {
  float values[waveTableLength];
};

extern const WaveTable fallingSawTable;
extern const WaveTable risingSawTable;
extern const WaveTable raisedCosineTable;
extern const WaveTable squareTable;
extern const WaveTable triangleTable;
