// A window system's input in the stand-in: the states a polling loop takes
// from the queue, later moves overtaking earlier ones, and where each event
// is delivered.
#include "platform/headless/embedded_input.h"
#include "platform/headless/testing.h"
#include "platform/headless/window_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using headless::InputEvent;
using headless::InputQueue;

// Only a ButtonDown gets a button message here. The other kinds keep the default of InputEvent,
// and the tests set a wheel's delta or a key's character themselves.
InputEvent event(InputEvent::Kind kind, uint64_t source, int x, int y, unsigned bits) {
  InputEvent e;
  e.kind = kind;
  e.source = source;
  e.state = headless::InputState{x, y, bits};
  if (kind == InputEvent::ButtonDown) e.buttonMessage = WM_LBUTTONDOWN;
  return e;
}
// The x doubles as the event's name in the strings that taken() builds, so the events of one case
// use different values.
InputEvent move(uint64_t source, int x, unsigned bits = 0) { return event(InputEvent::StateOnly, source, x, 0, bits); }
InputEvent down(uint64_t source, int x) { return event(InputEvent::ButtonDown, source, x, 0, MouseLeft); }

// The x of each state taken, then "|" and the x of what stays queued.
std::string taken(InputQueue& q, uint64_t source) {
  // Leaves the queue empty. A press can stand on both sides of the bar, because taking its state
  // does not take the event itself out of the queue.
  std::string text;
  headless::InputState s;
  while (q.takeState(source, s)) text += std::to_string(s.x) + " ";
  text += "|";
  while (!q.empty()) text += " " + std::to_string(q.takeFirst().state.x);
  return text;
}

// In the third case the press at 2 and the moves at 3 and 4 have the same buttons, yet only 3 is
// overtaken: a press is never skipped, so the loop sees 1, 2 and 4. In the last, 2 overtakes 1
// although another window's 7 lies between them, which gives 7 before 2.
TEST(InputQueue, GivesAPollingLoopTheLatestMoveOfTheSameButtons) {
  struct Case {
    const char* what;
    std::vector<InputEvent> events;
    uint64_t source;
    const char* expected;
  } const cases[] = {
      {"moves of the same buttons", {move(1, 1), move(1, 2), move(1, 3)}, 0, "3 |"},
      {"a release between moves", {move(1, 1, MouseLeft), move(1, 2, MouseLeft), move(1, 3)}, 0, "2 3 |"},
      {"a press stays queued for delivery, its state seen",
       {move(1, 1), down(1, 2), move(1, 3, MouseLeft), move(1, 4, MouseLeft)}, 0, "1 2 4 | 2"},
      {"another window's events stay, and do not part two moves",
       {move(1, 1), move(2, 7), move(1, 2)}, 1, "2 | 7"},
      {"from any window", {move(1, 1), move(2, 7), move(1, 2)}, 0, "7 2 |"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputQueue q;
    for (const InputEvent& e : c.events) q.push(e);
    EXPECT_EQ(taken(q, c.source), c.expected);
  }
  // Dropping window 1 removes the moves on both sides of the other window's press. That press
  // remains, seen once as a state and once as a queued event.
  InputQueue q;
  for (const InputEvent& e : {move(1, 1), down(2, 5), move(1, 2)}) q.push(e);
  q.dropFrom(1);
  EXPECT_EQ(taken(q, 0), "5 | 5");
}

// Notes each message a window gets, as "window message x,y".
std::vector<std::string>* received = nullptr;
LRESULT CALLBACK noting(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep the sign of a coordinate left of or above the window. For WM_CHAR the
  // same two words are no point: the low one is the repeat count, hence the "1,0" expected below.
  if (received && (message == WM_LBUTTONDOWN || message == WM_MOUSEWHEEL || message == WM_KEYDOWN || message == WM_CHAR))
    received->push_back(std::to_string(GetWindowLongPtrA(window, GWLP_ID)) + " " + std::to_string(message) + " " +
                        std::to_string(static_cast<short>(LOWORD(lParam))) + "," +
                        std::to_string(static_cast<short>(HIWORD(lParam))));
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(InputDelivery, ReachesTheWindowTheEventIsFor) {
  WNDCLASSA c{};
  c.lpfnWndProc = noting;
  c.lpszClassName = "EmbeddedInputTest";
  RegisterClassA(&c);
  HWND top = headless::createStandInTopLevel(100, 60);
  auto make = [](HWND parent, int id, int x, int y) {
    // For a child window the menu argument carries its number, which noting reads back through
    // GWLP_ID.
    return CreateWindowExA(0, "EmbeddedInputTest", "", WS_CHILD | WS_VISIBLE, x, y, 30, 30, parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  };
  HWND child = make(top, 1, 10, 10);
  make(child, 2, 5, 5);
  HWND elsewhere = headless::createTopLevelWindow(40, 40);
  std::vector<std::string> got;
  // Set once the windows exist, so nothing sent while they are created can enter the list.
  received = &got;

  // The child's at (2, 28), beside the grandchild; the grandchild's at (2, 2).
  headless::deliverInput(top, event(InputEvent::ButtonDown, 1, 12, 38, MouseLeft));
  // The grandchild's corner is at 10 + 5 = 15 in the top-level, so 17 becomes 2. The press before
  // it, at x 12, lies left of that corner and stays with the child.
  headless::deliverInput(top, event(InputEvent::ButtonDown, 1, 17, 17, MouseLeft));
  InputEvent wheel = event(InputEvent::Wheel, 1, 17, 17, 0);
  wheel.wheelDelta = WHEEL_DELTA;
  headless::deliverInput(top, wheel);  // the child of the top-level, at the point as it came
  InputEvent typed = event(InputEvent::KeyDown, 1, 0, 0, 0);
  typed.character = 'a';
  SetFocus(child);
  headless::deliverInput(top, typed);
  SetFocus(elsewhere);
  headless::deliverInput(top, typed);  // no window of the tree has the keyboard

  // The pointer must not outlive got, and destroying the windows below still sends messages
  // through noting.
  received = nullptr;
  const std::string down = std::to_string(WM_LBUTTONDOWN), wheelMessage = std::to_string(WM_MOUSEWHEEL),
                    character = std::to_string(WM_CHAR);
  EXPECT_EQ(got, (std::vector<std::string>{"1 " + down + " 2,28", "2 " + down + " 2,2",
                                           "1 " + wheelMessage + " 17,17", "1 " + character + " 1,0"}));
  SetFocus(nullptr);
  DestroyWindow(elsewhere);
  // Takes the child and grandchild along, which has to happen before their class can be
  // unregistered.
  DestroyWindow(top);
  UnregisterClassA("EmbeddedInputTest", nullptr);
}

}  // namespace
