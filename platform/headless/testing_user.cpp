// The USER32 part of the test interface: windows, classes and messages
// counted, the host's window, and the pointer, the keys and scripted input.
#include "platform/headless/testing_user.h"

#include "platform/headless/input_script.h"
#include "platform/headless/window_table.h"

namespace headless {

// Answers counts straight from the window, class and message tables, and steers the pointer and
// keys through one shared input script. setPointer and setInputBits change one half of the current
// state and hand it to setInput, which empties the queue, so scriptInput has to come after them.
// pressMouse writes the script directly instead, leaving queued states for a loop inside the
// window's handler.
int liveWindowCount() { return static_cast<int>(allWindows().size()); }

int registeredClassCount() { return classCount(); }

bool isClassRegistered(const char* name) { return classDescription(name) != nullptr; }

const WNDCLASSA* registeredClass(const char* name) { return classDescription(name); }

int pendingMessageCount() { return static_cast<int>(postedMessageCount()); }

HWND createTopLevelWindow(int width, int height) {
  if (!isClassRegistered("HeadlessHostWindow")) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "HeadlessHostWindow";
    RegisterClassA(&wc);
  }
  return CreateWindowExA(0, "HeadlessHostWindow", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                         width, height, nullptr, nullptr, nullptr, nullptr);
}

POINT clientToScreen(HWND window, int x, int y) {
  RECT r = screenRectOf(window);
  return POINT{r.left + x, r.top + y};
}

void setPointer(int x, int y) {
  InputState state = currentInput();
  state.x = x;
  state.y = y;
  setInput(state);
}

void setInputBits(unsigned bits) {
  InputState state = currentInput();
  state.bits = bits;
  setInput(state);
}

void scriptInput(const std::vector<InputState>& states) {
  InputScript& s = inputScript();
  s.next.insert(s.next.end(), states.begin(), states.end());
  s.active = true;
}

size_t scriptedStatesLeft() { return inputScript().next.size(); }

LRESULT pressMouse(HWND window, int x, int y, unsigned bits) {
  InputScript& s = inputScript();
  POINT p = clientToScreen(window, x, y);
  s.current = InputState{p.x, p.y, bits};
  // Nothing counts as read yet, so the handler's first look at each item sees the press itself.
  s.readItems = 0;
  // Set even with an empty queue: without an embedder, a repeated read then finds the buttons
  // released.
  s.active = true;
  UINT message = WM_LBUTTONDOWN;
  // Left wins over right; bits with neither send the middle-button message.
  if (!(bits & MouseLeft)) message = (bits & MouseRight) ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
  LRESULT result = SendMessageA(window, message, mouseKeyFlags(bits), MAKELPARAM(x, y));
  // Modifiers and the last position survive; setInput drops states left unread.
  InputState after = s.current;
  after.bits &= ~mouseButtonBits;
  setInput(after);
  return result;
}

}  // namespace headless
