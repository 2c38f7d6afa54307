#include "platform/x11/x11_errors.h"

#include "platform/headless/never_destroyed_table.h"

#include <algorithm>
#include <vector>

namespace x11 {
namespace {

int depth = 0;
unsigned long errorCount = 0;
XErrorHandler hostErrorHandler = nullptr;
XIOErrorHandler hostIOErrorHandler = nullptr;
// Editors still open as the process ends forget their displays after the
// library's own objects may have been destroyed: the lists never are.
std::vector<Display*>& lostList() {
  static headless::NeverDestroyedTable<std::vector<Display*>> list;
  return list.get();
}
std::vector<Display*>& ownList() {
  static headless::NeverDestroyedTable<std::vector<Display*>> list;
  return list.get();
}

// Erases the display, and gives the memory back once the list is empty.
void eraseFrom(std::vector<Display*>& list, Display* display) {
  list.erase(std::remove(list.begin(), list.end(), display), list.end());
  if (list.empty()) std::vector<Display*>().swap(list);
}

bool isOwn(Display* display) {
  std::vector<Display*>& own = ownList();
  return std::find(own.begin(), own.end(), display) != own.end();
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
  if (!connectionLost(display)) lostList().push_back(display);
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
  if (!isOwn(display)) ownList().push_back(display);
  XSetIOErrorExitHandler(display, noteLost, nullptr);
}

bool connectionLost(Display* display) {
  std::vector<Display*>& lost = lostList();
  return std::find(lost.begin(), lost.end(), display) != lost.end();
}

void forgetDisplay(Display* display) {
  eraseFrom(lostList(), display);
  eraseFrom(ownList(), display);
}

}  // namespace x11
