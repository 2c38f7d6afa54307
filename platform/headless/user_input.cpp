// The pointer and the key state of the headless stand-in, with the scripted
// sequence of states that lets modal mouse loops run deterministically.
#include "platform/headless/embedding.h"
#include "platform/headless/input_state.h"
#include "platform/headless/testing.h"
#include "platform/headless/window_table.h"
#include "platform/win32.h"

#include <deque>

namespace headless {
namespace {

// Items a read can take from the current state: the six keys, the pointer.
enum Item { ItemLeft, ItemMiddle, ItemRight, ItemShift, ItemControl, ItemAlt, ItemPointer };

struct InputScript {
  InputState current;
  // One bit per Item, set once the current state has answered it. Reading an item whose bit is
  // already set asks for a newer state.
  unsigned readItems = 0;
  std::deque<InputState> next;
  bool active = false;  // ends with the buttons released
};

InputScript& input() {
  static InputScript s;
  return s;
}

// A read of an item the current state has answered before moves on.
const InputState& readItem(Item item) {
  InputScript& s = input();
  unsigned bit = 1u << item;
  if (s.readItems & bit) {
    // Real input: a state answers until the window system has a newer one.
    if (Embedder* e = embedder()) {
      // Starts as a copy of the current state. When nextInput answers false, the current state and
      // its marks stay and it answers again; either way the script below is not consulted while an
      // embedder is present.
      InputState next = s.current;
      if (e->nextInput(next)) {
        s.current = next;
        s.readItems = 0;
      }
      s.readItems |= bit;
      return s.current;
    }
  }
  // ItemLeft is bit 0 and ItemPointer bit 6, so a pass that reads both leaves readItems at 0x41.
  // The next button read finds its bit set, steps on and clears the marks, and the pointer read
  // after it sees that same new state.
  if ((s.readItems & bit) && s.active) {
    if (!s.next.empty()) {
      s.current = s.next.front();
      s.next.pop_front();
    } else {
      // With the script used up, only the mouse buttons are cleared; the position and the
      // modifiers stay. Since active is now off, later repeated reads keep getting this state.
      s.current.bits &= ~mouseButtonBits;
      s.active = false;
    }
    s.readItems = 0;
  }
  s.readItems |= bit;
  return s.current;
}

}  // namespace

void setInput(const InputState& state) {
  InputScript& s = input();
  s.current = state;
  s.readItems = 0;
  s.next.clear();
  s.active = false;
}

void setPointer(int x, int y) {
  InputState state = input().current;
  state.x = x;
  state.y = y;
  setInput(state);
}

void setInputBits(unsigned bits) {
  InputState state = input().current;
  state.bits = bits;
  setInput(state);
}

InputState currentInput() { return input().current; }

WPARAM mouseKeyFlags(unsigned bits) {
  WPARAM keys = 0;
  if (bits & MouseLeft) keys |= MK_LBUTTON;
  if (bits & MouseRight) keys |= MK_RBUTTON;
  if (bits & MouseMiddle) keys |= MK_MBUTTON;
  if (bits & ModifierShift) keys |= MK_SHIFT;
  if (bits & ModifierControl) keys |= MK_CONTROL;
  return keys;
}

POINT pointerPosition() { return POINT{input().current.x, input().current.y}; }

void scriptInput(const std::vector<InputState>& states) {
  InputScript& s = input();
  s.next.insert(s.next.end(), states.begin(), states.end());
  s.active = true;
}

size_t scriptedStatesLeft() { return input().next.size(); }

POINT clientToScreen(HWND window, int x, int y) {
  RECT r = screenRectOf(window);
  return POINT{r.left + x, r.top + y};
}

LRESULT pressMouse(HWND window, int x, int y, unsigned bits) {
  InputScript& s = input();
  POINT p = clientToScreen(window, x, y);
  // Written directly and not through setInput, which would clear the queued script. The script is
  // made active even with an empty queue, so a modal loop that keeps reading finds the buttons
  // released.
  s.current = InputState{p.x, p.y, bits};
  s.readItems = 0;
  s.active = true;
  UINT message = WM_LBUTTONDOWN;
  if (!(bits & MouseLeft)) message = (bits & MouseRight) ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
  LRESULT result = SendMessageA(window, message, mouseKeyFlags(bits), MAKELPARAM(x, y));
  // Taken after the message returns, so the position is where the script left the pointer.
  // setInput then drops any scripted states that were not used.
  InputState after = s.current;
  after.bits &= ~mouseButtonBits;
  setInput(after);
  return result;
}

}  // namespace headless

SHORT GetAsyncKeyState(int key) {
  using namespace headless;
  Item item;
  unsigned bit;
  switch (key) {
    case VK_LBUTTON: item = ItemLeft; bit = MouseLeft; break;
    case VK_MBUTTON: item = ItemMiddle; bit = MouseMiddle; break;
    case VK_RBUTTON: item = ItemRight; bit = MouseRight; break;
    case VK_SHIFT: item = ItemShift; bit = ModifierShift; break;
    case VK_CONTROL: item = ItemControl; bit = ModifierControl; break;
    case VK_MENU: item = ItemAlt; bit = ModifierAlt; break;
    default: return 0;
  }
  // Only the high bit, which means the key is down, is reported; -0x8000 is the SHORT with just
  // that bit set.
  return (readItem(item).bits & bit) ? static_cast<SHORT>(-0x8000) : 0;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  const headless::InputState& state = headless::readItem(headless::ItemPointer);
  point->x = state.x;
  point->y = state.y;
  return TRUE;
}
