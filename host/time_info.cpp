/*
 * Copies three fields of the host's record by memcpy, which needs no alignment, into a value
 * independent of the record.
 */
#include "host/time_info.h"

#include <cstring>

TimeFacts readTimeInfo(const TimeInfo* info) {
  TimeFacts facts;
  // Without a record the flags stay 0, marking nothing valid.
  if (!info) return facts;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(info);
  std::memcpy(&facts.quarterNotePosition, bytes + offsetof(TimeInfo, quarterNotePosition),
              sizeof facts.quarterNotePosition);
  std::memcpy(&facts.tempo, bytes + offsetof(TimeInfo, tempo), sizeof facts.tempo);
  std::memcpy(&facts.timeFlags, bytes + offsetof(TimeInfo, timeFlags), sizeof facts.timeFlags);
  return facts;
}
