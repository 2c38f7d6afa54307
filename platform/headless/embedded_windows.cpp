// Real windows of a window system showing the stand-in's trees.
#include "platform/headless/embedded_windows.h"

#include "platform/headless/window_tree.h"
#include "platform/mouse_buttons.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace headless {

HWND EmbeddedWindows::adoptParent(HWND foreign, int width, int height) {
  std::unique_ptr<RealWindow> window = open(foreign, width, height);
  if (!window) return nullptr;
  HWND standIn = window->standIn();
  windows.push_back(Entry{++lastNumber, std::move(window)});
  return standIn;
}

void EmbeddedWindows::windowDestroyed(HWND window, HWND parent) {
  // A field dies with the focus without anyone setting it elsewhere.
  focusChanged(GetFocus());
  // The top-level's last child window is gone: the editor is closed, and
  // its real window goes with it.
  for (size_t i = 0; i < windows.size(); ++i) {
    RealWindow& w = *windows[i].window;
    if (window == w.standIn() || parent != w.standIn()) continue;
    if (hasChildren(w.standIn())) return;
    std::unique_ptr<RealWindow> closing = std::move(windows[i].window);
    uint64_t number = windows[i].number;
    windows.erase(windows.begin() + static_cast<ptrdiff_t>(i));
    events.dropFrom(number);
    return;  // closing dies here
  }
}

uint32_t EmbeddedWindows::tickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                               static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

void EmbeddedWindows::sleep(uint32_t milliseconds) {
  timespec left{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

void EmbeddedWindows::pump() {
  takeEvents();
  // Inside a delivery (a control's own loop) input waits, as it waits in
  // the queue on the system while a control tracks the mouse.
  if (delivering > 0) return;
  closeFieldsWithoutKeyboard();
  paintAll();
  // A bound, so that a user who never stops moving the mouse still lets
  // the host's idle return.
  for (int handled = 0; !events.empty() && handled < maxEventsAPump; ++handled) {
    const InputEvent e = events.takeFirst();
    RealWindow* window = numbered(e.source);
    if (!window) continue;
    if (!e.stateTaken) setInput(e.state);
    if (e.kind == InputEvent::StateOnly) continue;
    ++delivering;
    deliveringTo = e.source;
    deliverInput(window->standIn(), e);
    deliveringTo = 0;
    --delivering;
    takeEvents();
    paintAll();
  }
}

bool EmbeddedWindows::nextInput(InputState& state) {
  takeEvents();
  // A control's loop follows the input of its own editor's window only.
  if (events.takeState(deliveringTo, state)) return true;
  return deliveringTo && liveInput(deliveringTo, state);
}

void EmbeddedWindows::windowDrawn(HWND window) {
  if (RealWindow* w = holding(window)) w->showChanges();
}

bool EmbeddedWindows::trackMenu(const std::vector<MenuItem>& items, UINT flags, int x, int y, HWND owner,
                                UINT_PTR& chosen) {
  RealWindow* window = holding(owner);
  if (!window || !window->showing()) return false;
  // Screen coordinates of the stand-in are those of the top-level, which
  // lies at the origin.
  bool taken = window->trackMenu(items, flags, x, y, chosen);
  // The menu held the pointer: the buttons it saw released are released
  // for the editor too.
  InputState now = currentInput();
  if (window->queryInput(now)) setInput(now);
  return taken;
}

void EmbeddedWindows::cursorChanged(HCURSOR cursor) {
  int id = systemCursorId(cursor);
  for (Entry& e : windows) e.window->defineCursor(id ? id : 32512);
}

// Typing goes to an open edit field even with the pointer elsewhere; the
// keyboard goes back when the field closes.
void EmbeddedWindows::focusChanged(HWND window) {
  for (Entry& e : windows) {
    if (window && isInTree(window, e.window->standIn())) e.window->takeKeyboard();
    else e.window->giveKeyboardBack();
  }
}

// Every editor still open closes as its host's close would close it, each
// with its real window. The list is emptied first, so the hooks its
// windows' deaths call find none.
void EmbeddedWindows::libraryEnding() {
  std::vector<Entry> closing;
  closing.swap(windows);
  events.clear();
  closing.clear();
}

RealWindow* EmbeddedWindows::numbered(uint64_t number) {
  for (Entry& e : windows)
    if (e.number == number) return e.window.get();
  return nullptr;
}

RealWindow* EmbeddedWindows::holding(HWND window) {
  for (Entry& e : windows)
    if (isInTree(window, e.window->standIn())) return e.window.get();
  return nullptr;
}

// A control's loop follows the buttons until they are released, and the
// release may never come as an event: it goes elsewhere when the window
// was hidden meanwhile (a workspace switch) or another client had the
// pointer. So with nothing queued the buttons are asked of the window
// system, now and then; and a window it no longer shows, or a lost
// connection, lets the buttons go at once.
bool EmbeddedWindows::liveInput(uint64_t number, InputState& state) {
  RealWindow* window = numbered(number);
  if (window && window->showing()) {
    const uint32_t now = tickCount();
    if (now - lastLiveLook < liveLookPeriodMs) return false;
    lastLiveLook = now;
    InputState live = state;
    if (window->viewable()) {
      if (!window->queryInput(live)) return false;
      if ((live.bits & mouseButtonBits) == (state.bits & mouseButtonBits)) return false;
      state = live;
      return true;
    }
  }
  if (!(state.bits & mouseButtonBits)) return false;
  state.bits &= ~mouseButtonBits;
  return true;
}

void EmbeddedWindows::takeEvents() {
  std::vector<uint64_t> numbers;
  for (Entry& e : windows) numbers.push_back(e.number);
  std::vector<InputEvent> input;
  for (uint64_t number : numbers) {
    RealWindow* window = numbered(number);
    if (!window || !window->showing()) continue;
    input.clear();
    if (window->takeEvents(input)) keyboardLostBy.push_back(number);
    for (InputEvent& e : input) {
      e.source = number;
      events.push(e);
    }
  }
}

// An open edit field waits for keys; when its window no longer has the
// keyboard, or shows no more, none will come, so it closes as a field does
// when the focus goes elsewhere, taking the text typed so far.
void EmbeddedWindows::closeFieldsWithoutKeyboard() {
  std::vector<uint64_t> lost;
  lost.swap(keyboardLostBy);
  HWND focus = GetFocus();
  if (!focus) return;
  for (Entry& e : windows) {
    if (!isInTree(focus, e.window->standIn())) continue;
    const bool keyboardGone = std::find(lost.begin(), lost.end(), e.number) != lost.end();
    if (keyboardGone || !e.window->showing()) SetFocus(nullptr);
    return;
  }
}

void EmbeddedWindows::paintAll() {
  std::vector<uint64_t> numbers;
  for (Entry& e : windows) numbers.push_back(e.number);
  for (uint64_t number : numbers) {
    if (RealWindow* window = numbered(number)) {
      paintWaitingWindows(window->standIn());
      window->showChanges();
    }
  }
}

}  // namespace headless
