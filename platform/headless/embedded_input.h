// Input as a window system reports it for the real windows that show trees
// of the stand-in's windows: the events, the queue they wait in (where a
// modal loop takes the states it polls for, later moves overtaking earlier
// ones), and their delivery to the window of the tree they are for. Never
// included by plug-in code.
#pragma once

#include "platform/headless/input_state.h"
#include "platform/win32.h"

#include <cstdint>
#include <deque>

namespace headless {

struct InputEvent {
  enum Kind {
    StateOnly,   // a move, a release, a modifier: only the state changes
    ButtonDown,  // the left, middle or right button pressed
    Wheel,       // a notch of the wheel
    KeyDown,
    KeyUp,
  };
  Kind kind = StateOnly;
  uint64_t source = 0;          // the embedder's number of the real window it came to
  InputState state;             // after the event, in the top-level's client coordinates
  UINT buttonMessage = 0;       // WM_LBUTTONDOWN, WM_MBUTTONDOWN or WM_RBUTTONDOWN
  int wheelDelta = 0;           // WHEEL_DELTA a notch, away from the user positive
  WPARAM virtualKey = 0;        // 0 when the key has none here
  char character = 0;           // what the key types, 0 for nothing
  bool stateTaken = false;      // a polling loop has seen the state already
};

class InputQueue {
 public:
  void push(const InputEvent& event) { events.push_back(event); }
  bool empty() const { return events.empty(); }
  InputEvent takeFirst();
  // The state a loop that polls the input takes next, from the real window
  // numbered source alone, or from any with 0. A move that a later move of
  // the same buttons from the same window overtakes is dropped on the way;
  // an event that does more than change the state stays queued, its state
  // marked as seen. False when no such state is queued.
  bool takeState(uint64_t source, InputState& state);
  void dropFrom(uint64_t source);
  void clear() { events.clear(); }

 private:
  std::deque<InputEvent> events;
};

// Sends the event's message to the window of the tree it is for: a press to
// the window under the pointer, the wheel to the child of the top-level
// under it, keys to the focused window when it lies in the tree. The
// window's procedure may run a loop of its own, or destroy the tree.
void deliverInput(HWND topLevel, const InputEvent& event);

}  // namespace headless
