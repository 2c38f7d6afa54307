/*
 * Swaps Xlib's process-wide error handlers for its own while at least one trap lives.
 * keepHostAliveWhenLost enters a display in ownDisplays, and isOwn then tells the handlers whether
 * to absorb an error or pass it to the saved host handler. A lost connection is remembered by its
 * display's address, and the traps consult that list before they sync.
 */
#include "platform/x11/x11_errors.h"

#include <algorithm>
#include <vector>

namespace x11 {
namespace {

// Live traps, nested ones included: the outermost saves the host's handlers as this leaves 0, and
// they are restored as it returns to 0.
int depth = 0;
unsigned long errorCount = 0;
XErrorHandler hostErrorHandler = nullptr;
XIOErrorHandler hostIOErrorHandler = nullptr;
std::vector<Display*> lostDisplays;
std::vector<Display*> ownDisplays;

bool isOwn(Display* display) {
  return std::find(ownDisplays.begin(), ownDisplays.end(), display) != ownDisplays.end();
}

// The handlers are the process's while a trap lives: an error of another
// connection (the host's, reaching it meanwhile) goes on to the host's own.
int countError(Display* display, XErrorEvent* event) {
  if (!isOwn(display) && hostErrorHandler) return hostErrorHandler(display, event);
  ++errorCount;
  return 0;
}

// Called before the exit handler; the exit handler below then returns.
int ignoreIOError(Display* display) {
  if (!isOwn(display) && hostIOErrorHandler) return hostIOErrorHandler(display);
  return 0;
}

void noteLost(Display* display, void*) {
  if (!connectionLost(display)) lostDisplays.push_back(display);
}

}  // namespace

ErrorTrap::ErrorTrap(Display* d, Kind k) : display(d), kind(k), errorsBefore(errorCount) {
  if (depth++ == 0) {
    hostErrorHandler = XSetErrorHandler(countError);
    hostIOErrorHandler = XSetIOErrorHandler(ignoreIOError);
  }
}

ErrorTrap::~ErrorTrap() {
  // The sync must come before the handlers are put back, because errors of buffered requests
  // arrive late.
  if (kind == Requests && display && !connectionLost(display)) XSync(display, False);
  if (--depth != 0) return;
  XSetErrorHandler(hostErrorHandler);
  XSetIOErrorHandler(hostIOErrorHandler);
}

bool ErrorTrap::failed() {
  if (display && !connectionLost(display)) XSync(display, False);
  // The count is shared, so an error inside a nested trap also makes the outer one report failure.
  return errorCount != errorsBefore || (display && connectionLost(display));
}

void keepHostAliveWhenLost(Display* display) {
  if (!isOwn(display)) ownDisplays.push_back(display);
  XSetIOErrorExitHandler(display, noteLost, nullptr);
}

bool connectionLost(Display* display) {
  return std::find(lostDisplays.begin(), lostDisplays.end(), display) != lostDisplays.end();
}

void forgetDisplay(Display* display) {
  // Entries are matched by address, so one left behind would also match a later display allocated
  // at the same place.
  lostDisplays.erase(std::remove(lostDisplays.begin(), lostDisplays.end(), display), lostDisplays.end());
  ownDisplays.erase(std::remove(ownDisplays.begin(), ownDisplays.end(), display), ownDisplays.end());
}

}  // namespace x11
