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

// A table's values read `lead` whole steps ahead, 0..3599: entry i is the
// source's entry (i + lead) mod the cycle, so that the right channel reads
// it at the left channel's index. Its guard entries repeat its first ones.
void rotateWaveTable(const float* source, int32_t lead, WaveTable& rotated);
