#include "platform/x11/x11_errors.h"

#include <algorithm>
#include <vector>

namespace x11 {
namespace {

int depth = 0;
unsigned long errorCount = 0;
XErrorHandler hostErrorHandler = nullptr;
XIOErrorHandler hostIOErrorHandler = nullptr;
std::vector<Display*> lostDisplays;

int countError(Display*, XErrorEvent*) {
  ++errorCount;
  return 0;
}

// Called before the exit handler; the exit handler below then returns.
int ignoreIOError(Display*) { return 0; }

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
  if (kind == Requests && display && !connectionLost(display)) XSync(display, False);
  if (--depth != 0) return;
  XSetErrorHandler(hostErrorHandler);
  XSetIOErrorHandler(hostIOErrorHandler);
}

bool ErrorTrap::failed() {
  if (display && !connectionLost(display)) XSync(display, False);
  return errorCount != errorsBefore || (display && connectionLost(display));
}

void keepHostAliveWhenLost(Display* display) { XSetIOErrorExitHandler(display, noteLost, nullptr); }

bool connectionLost(Display* display) {
  return std::find(lostDisplays.begin(), lostDisplays.end(), display) != lostDisplays.end();
}

void forgetDisplay(Display* display) {
  lostDisplays.erase(std::remove(lostDisplays.begin(), lostDisplays.end(), display), lostDisplays.end());
}

}  // namespace x11
