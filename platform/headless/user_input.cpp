// The pointer and the key state of the headless stand-in, with the scripted
// sequence of states that lets modal mouse loops run deterministically.
#include "platform/headless/embedding.h"
#include "platform/headless/input_script.h"
#include "platform/win32.h"

namespace headless {
namespace {

// Items a read can take from the current state: the six keys, the pointer.
enum Item { ItemLeft, ItemMiddle, ItemRight, ItemShift, ItemControl, ItemAlt, ItemPointer };

// A read of an item the current state has answered before moves on.
const InputState& readItem(Item item) {
  InputScript& s = inputScript();
  unsigned bit = 1u << item;
  if (s.readItems & bit) {
    // Real input: a state answers until the window system has a newer one.
    if (Embedder* e = embedder()) {
      InputState next = s.current;
      if (e->nextInput(next)) {
        s.current = next;
        s.readItems = 0;
      }
      s.readItems |= bit;
      return s.current;
    }
  }
  if ((s.readItems & bit) && s.active) {
    if (!s.next.empty()) {
      s.current = s.next.front();
      s.next.pop_front();
    } else {
      s.current.bits &= ~mouseButtonBits;
      s.active = false;
    }
    s.readItems = 0;
  }
  s.readItems |= bit;
  return s.current;
}

}  // namespace

InputScript& inputScript() {
  static InputScript s;
  return s;
}

void setInput(const InputState& state) {
  InputScript& s = inputScript();
  s.current = state;
  s.readItems = 0;
  s.next.clear();
  s.active = false;
}

InputState currentInput() { return inputScript().current; }

WPARAM mouseKeyFlags(unsigned bits) {
  WPARAM keys = 0;
  if (bits & MouseLeft) keys |= MK_LBUTTON;
  if (bits & MouseRight) keys |= MK_RBUTTON;
  if (bits & MouseMiddle) keys |= MK_MBUTTON;
  if (bits & ModifierShift) keys |= MK_SHIFT;
  if (bits & ModifierControl) keys |= MK_CONTROL;
  return keys;
}

POINT pointerPosition() {
  const InputState& state = inputScript().current;
  return POINT{state.x, state.y};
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
