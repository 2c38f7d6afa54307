// The host's record of tempo and song position. Only three fields are read;
// the rest of the record is the host's.
#pragma once

#include <cstddef>
#include <cstdint>

enum : int32_t {
  TIME_TRANSPORT_CHANGED = 0x001,
  TIME_POSITION_VALID = 0x200,
  TIME_TEMPO_VALID = 0x400,
};

struct TimeInfo {
  unsigned char unreadHead[24];
  double quarterNotePosition;  // song position of the block's first sample, in beats
  double tempo;                // beats (quarter notes) per minute
  unsigned char unreadMiddle[44];
  int32_t timeFlags;
};

static_assert(offsetof(TimeInfo, quarterNotePosition) == 24, "time info layout");
static_assert(offsetof(TimeInfo, tempo) == 32, "time info layout");
static_assert(offsetof(TimeInfo, timeFlags) == 84, "time info layout");

// What processing takes from the host's record. The record is read byte-wise,
// so a host that hands over a record at any address is read correctly.
struct TimeFacts {
  double quarterNotePosition = 0.0;
  double tempo = 0.0;
  int32_t timeFlags = 0;
};
TimeFacts readTimeInfo(const TimeInfo* info);
