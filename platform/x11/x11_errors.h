// The display layer's own handling of X errors. Xlib's handlers are
// process-wide and the host has its own, so the layer installs its handlers
// only while it makes calls of its own, and a lost connection never ends
// the host.
#pragma once

#include <X11/Xlib.h>

namespace x11 {

// While one lives, errors of the layer's calls are counted instead of
// reaching the host's handler. A trap syncs its display as it ends, so the
// errors of the requests made under it arrive while the handler is in
// place; one that only reads events need not.
class ErrorTrap {
 public:
  enum Kind { Requests, ReadingOnly };
  explicit ErrorTrap(Display* display, Kind kind = Requests);
  ~ErrorTrap();
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  // Syncs and answers whether any call made under the trap failed.
  bool failed();

 private:
  Display* display;
  Kind kind;
  unsigned long errorsBefore;
};

// Makes the display one of the layer's own, whose errors its traps take,
// and sets its handler for a lost connection (the default one calls exit):
// the display is marked lost and the host goes on.
void keepHostAliveWhenLost(Display* display);
// Whether the display's connection was lost.
bool connectionLost(Display* display);
// Forgets what was noted of a display about to be closed.
void forgetDisplay(Display* display);

}  // namespace x11
