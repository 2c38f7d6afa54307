#include "tools/desktop/real_input.h"

namespace input {
namespace {
void send(INPUT& in) { SendInput(1, &in, sizeof in); }

void mouseButton(DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  send(in);
}
}  // namespace

void pointerTo(POINT screen) { SetCursorPos(screen.x, screen.y); }

void leftButton(bool down) { mouseButton(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP); }

void rightButton(bool down) { mouseButton(down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP); }

void key(WORD virtualKey, bool down) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = virtualKey;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, 0));
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  send(in);
}

void typeText(const char* text) {
  for (const char* c = text; *c; ++c) {
    SHORT scan = VkKeyScanA(*c);
    if (scan == -1) continue;
    WORD vk = static_cast<WORD>(scan & 0xFF);
    bool shift = (scan & 0x100) != 0;
    if (shift) key(VK_SHIFT, true);
    key(vk, true);
    key(vk, false);
    if (shift) key(VK_SHIFT, false);
  }
}
}  // namespace input

InputThread::InputThread(std::function<void(Script&)> script)
    : worker([this, script] {
        Script s(*this);
        script(s);
        releaseAll();
        done.store(true);
      }) {}

InputThread::~InputThread() { join(); }

void InputThread::releaseAll() {
  input::leftButton(false);
  // A right button or Alt let go of that was never pressed would still
  // reach the window as a release (a context menu, the menu bar).
  if (GetAsyncKeyState(VK_RBUTTON) < 0) input::rightButton(false);
  if (keepModifiers) return;
  input::key(VK_CONTROL, false);
  input::key(VK_SHIFT, false);
  if (GetAsyncKeyState(VK_MENU) < 0) input::key(VK_MENU, false);
}

void InputThread::join() {
  if (worker.joinable()) worker.join();
}

std::vector<std::string> InputThread::failures() const {
  std::lock_guard<std::mutex> lock(mutex);
  return recorded;
}

void InputThread::Script::fail(const std::string& message) {
  std::lock_guard<std::mutex> lock(thread.mutex);
  thread.recorded.push_back(message);
}

bool InputThread::Script::waitFor(const std::string& what, const std::function<bool()>& condition,
                                  const std::function<std::string()>& seen, int timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start > static_cast<DWORD>(timeoutMs)) break;
    Sleep(2);
  }
  fail("waiting for " + what + (seen ? ": " + seen() : std::string(": timed out")));
  return false;
}

bool InputThread::Script::movePointer(POINT screen) {
  // Wine's display driver sets the buttons and the modifier keys to what the
  // X server reports with every pointer event it takes from it; a press sent
  // before the event of a move is taken can be undone by it. Control, held
  // while the pointer moves, shows when that event has been taken: the
  // display lets go of it then.
  POINT now{};
  GetCursorPos(&now);
  if (now.x == screen.x && now.y == screen.y) return true;
  input::key(VK_CONTROL, true);
  bool held = waitFor("Control to be held", [] { return GetAsyncKeyState(VK_CONTROL) < 0; });
  input::pointerTo(screen);
  bool caughtUp = held && waitFor("the display to take the pointer's move (it lets go of Control then)",
                                  [] { return GetAsyncKeyState(VK_CONTROL) >= 0; });
  input::key(VK_CONTROL, false);
  return caughtUp;
}

bool InputThread::Script::holdKey(WORD virtualKey, const std::string& name) {
  // The display sets the modifier keys to what the X server reports with
  // every pointer event it takes (see movePointer), so a key pressed
  // through SendInput before the last such event is let go of. So the key
  // is pressed, and pressed again whenever it was let go, until it has
  // stayed down for 100 ms.
  DWORD heldSince = 0;
  int presses = 0;
  return waitFor(name + " to stay held",
                 [&] {
                   if (GetAsyncKeyState(virtualKey) >= 0) {
                     input::key(virtualKey, true);
                     ++presses;
                     heldSince = GetTickCount();
                     return false;
                   }
                   return GetTickCount() - heldSince >= 100;
                 },
                 [&] { return "pressed " + std::to_string(presses) + " times"; });
}
