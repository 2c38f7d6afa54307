// The queue of a window system's input, and its delivery.
#include "platform/headless/embedded_input.h"

#include "platform/headless/window_tree.h"

namespace headless {

// The queue must not be empty: front() and pop_front() have no defined result on an empty deque.
InputEvent InputQueue::takeFirst() {
  InputEvent first = events.front();
  events.pop_front();
  return first;
}

bool InputQueue::takeState(uint64_t source, InputState& state) {
  for (auto it = events.begin(); it != events.end();) {
    if (it->stateTaken || (source && it->source != source)) {
      ++it;
      continue;
    }
    // Moves that a later move of the same buttons overtakes are skipped.
    auto later = it + 1;
    while (later != events.end() && (later->stateTaken || later->source != it->source)) ++later;
    // Equal button bits are required so that no press or release gets lost. Of two moves followed
    // by a release, the first move is dropped, the second is returned, and the release waits for
    // the next call.
    if (it->kind == InputEvent::StateOnly && later != events.end() && later->kind == InputEvent::StateOnly &&
        later->source == it->source && later->state.bits == it->state.bits) {
      it = events.erase(it);
      continue;
    }
    state = it->state;
    if (it->kind == InputEvent::StateOnly) {
      events.erase(it);
    } else {
      // The event keeps its place because its message is still to be delivered through
      // takeFirst(); the mark stops a polling loop from seeing its state twice.
      it->stateTaken = true;
    }
    return true;
  }
  return false;
}

void InputQueue::dropFrom(uint64_t source) {
  for (auto it = events.begin(); it != events.end();) it = it->source == source ? events.erase(it) : it + 1;
}

void deliverInput(HWND topLevel, const InputEvent& e) {
  const int x = e.state.x, y = e.state.y;
  switch (e.kind) {
    case InputEvent::ButtonDown: {
      POINT local{0, 0};
      HWND target = windowAt(topLevel, x, y, local);
      SendMessageA(target, e.buttonMessage, mouseKeyFlags(e.state.bits), MAKELPARAM(local.x, local.y));
      return;
    }
    case InputEvent::Wheel: {
      HWND target = childAt(topLevel, x, y);
      if (!target) return;
      // The delta passes through short into the high word, which keeps its sign: -120 becomes
      // 0xFF88.
      WPARAM wParam = static_cast<WPARAM>(static_cast<DWORD>(
          MAKELONG(mouseKeyFlags(e.state.bits), static_cast<WORD>(static_cast<short>(e.wheelDelta)))));
      SendMessageA(target, WM_MOUSEWHEEL, wParam, MAKELPARAM(x, y));
      return;
    }
    case InputEvent::KeyDown:
    case InputEvent::KeyUp: {
      HWND focus = GetFocus();
      // Keys are dropped when the focus is nowhere or in another tree.
      if (!focus || !isInTree(focus, topLevel)) return;
      if (e.kind == InputEvent::KeyUp) {
        if (e.virtualKey) SendMessageA(focus, WM_KEYUP, e.virtualKey, static_cast<LPARAM>(0xC0000001u));
        return;
      }
      if (e.virtualKey) SendMessageA(focus, WM_KEYDOWN, e.virtualKey, 1);
      // The key-down handler may have destroyed the window, hence the second check. The unsigned
      // cast keeps characters above 127 from being sign-extended.
      if (e.character && IsWindow(focus)) SendMessageA(focus, WM_CHAR, static_cast<unsigned char>(e.character), 1);
      return;
    }
    case InputEvent::StateOnly: return;
  }
}

}  // namespace headless
