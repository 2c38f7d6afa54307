#include "tools/desktop/gesture_player.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// However a gesture goes, it ends within this long.
constexpr DWORD gestureLimit = 30000;
// A host's idle timer, while this thread waits for the input.
constexpr DWORD idlePeriod = 20;
// A drag moves the pointer by at least this many pixels a step, in at most
// dragStepLimit steps; each waits until the control's loop has read it.
constexpr int dragStepLength = 16;
constexpr int dragStepLimit = 8;
// The control's loop calls the host's idle about every 50 ms, a dozen of
// its passes apart. A move made inside one such call is read by the passes
// after it, and acted on by the time of the next call.
constexpr uint32_t passesPerStep = 1;
// How long the editor's thread waits, inside a control's loop, for the
// display to take a move.
constexpr DWORD displayLimit = 100;
// More menus than this opening from one press is a loop, not a user.
constexpr int menuLimit = 8;
// The popup menu's window class, and the message that answers its menu.
const char menuClass[] = "#32768";
constexpr UINT menuOfWindow = 0x01E1;  // MN_GETHMENU

bool isPress(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_LBUTTONDBLCLK ||
         message == WM_RBUTTONDBLCLK;
}

bool isRightPress(UINT message) { return message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK; }

struct Modifier {
  MouseButtons bit;
  WORD key;
  const char* name;
};
const Modifier modifiers[] = {
    {ModifierShift, VK_SHIFT, "Shift"}, {ModifierControl, VK_CONTROL, "Control"}, {ModifierAlt, VK_MENU, "Alt"}};

void button(bool right, bool down) {
  if (right) input::rightButton(down);
  else input::leftButton(down);
}

bool allHeld(unsigned kept) {
  for (const Modifier& m : modifiers)
    if ((kept & m.bit) && GetAsyncKeyState(m.key) >= 0) return false;
  return true;
}

HMENU menuOf(HWND window) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutA(window, menuOfWindow, 0, 0, SMTO_NORMAL, 2000, &answer)) return nullptr;
  return reinterpret_cast<HMENU>(answer);
}

// The position of the item the menu has lit, or -1.
int litItem(HMENU menu) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i)
    if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) return i;
  return -1;
}

SeenMenu readMenu(HMENU menu) {
  SeenMenu seen;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[256] = "";
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text - 1;
    SeenMenu::Item item;
    if (GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) {
      const bool separator = (info.fType & MFT_SEPARATOR) != 0;
      item.id = static_cast<int>(info.wID);
      item.text = separator ? std::string() : std::string(text);
      item.choosable = !separator && !item.text.empty() && !(info.fState & (MFS_GRAYED | MFS_DISABLED));
    }
    seen.items.push_back(item);
  }
  return seen;
}
}  // namespace

GesturePlayer::GesturePlayer(std::function<void()> idleEditor, std::function<uint32_t()> hostIdleCalls)
    : idleEditor(std::move(idleEditor)), hostIdleCalls(std::move(hostIdleCalls)), uiThread(GetCurrentThreadId()) {}

GesturePlayer::~GesturePlayer() = default;

POINT GesturePlayer::screenPoint(int x, int y) const {
  POINT p{x, y};
  ClientToScreen(editorWindow(), &p);
  return p;
}

bool GesturePlayer::inEditor(HWND window) const {
  HWND editorWindow = this->editorWindow();
  return window && editorWindow && (window == editorWindow || IsChild(editorWindow, window));
}

bool GesturePlayer::settlePointer(int x, int y, std::string& error) {
  POINT spot = screenPoint(x, y), now{};
  GetCursorPos(&now);
  if (now.x == spot.x && now.y == spot.y) ++spot.x;
  return run([spot](Script& s) { s.movePointer(spot); }, error);
}

bool GesturePlayer::click(int x, int y, unsigned held, std::string& error) {
  waitOutDoubleClick();
  const POINT at = screenPoint(x, y);
  const bool right = (held & MouseRight) != 0;
  return run(
      [=](Script& s) {
        if (!s.movePointer(at) || !holdModifiers(s, held)) return;
        const Counts before = counts();
        button(right, true);
        if (!pressTaken(s, before) || !releaseBesideMenu(s, right)) return;
        letGoOfModifiers(held);
        finishPress(s, before);
      },
      error);
}

bool GesturePlayer::drag(int x, int y, int toX, int toY, unsigned held, std::string& error) {
  waitOutDoubleClick();
  const POINT start = screenPoint(x, y);
  const int dx = toX - x, dy = toY - y;
  const int longest = std::max(std::abs(dx), std::abs(dy));
  const int steps = std::clamp((longest + dragStepLength - 1) / dragStepLength, 1, dragStepLimit);
  std::vector<POINT> path;
  for (int k = 1; k <= steps; ++k) {
    // Rounded to the nearest pixel, so the last step lands on the end.
    const double share = static_cast<double>(k) / steps;
    path.push_back(screenPoint(x + static_cast<int>(dx * share + (dx < 0 ? -0.5 : 0.5)),
                               y + static_cast<int>(dy * share + (dy < 0 ? -0.5 : 0.5))));
  }
  return run(
      [=](Script& s) {
        if (!s.movePointer(start) || !holdModifiers(s, held)) return;
        const Counts before = counts();
        input::leftButton(true);
        if (!pressTaken(s, before)) return;
        // A press that opened a menu is answered as a click's is.
        for (size_t k = 0; k < path.size() && !openMenu(); ++k)
          if (!moveWhilePressed(s, path[k])) return;
        // A control's loop may act on a position only a pass after it
        // read it.
        if (!openMenu() && !loopHasRead(s, 1)) return;
        if (!releaseBesideMenu(s, false)) return;
        letGoOfModifiers(held);
        finishPress(s, before);
      },
      error);
}

bool GesturePlayer::hold(int x, int y, unsigned held, std::string& error) {
  const POINT at = screenPoint(x, y);
  return run(
      [=](Script& s) {
        if (s.movePointer(at) && holdModifiers(s, held)) s.keepModifiers();
      },
      error, true);
}

void GesturePlayer::letGo() {
  std::string ignored;
  run([](Script&) {}, ignored);
}

bool GesturePlayer::type(const std::string& text, std::string& error) {
  return keysReachTheEditor(error) && run([text](Script&) { input::typeText(text.c_str()); }, error);
}

bool GesturePlayer::pressKey(int virtualKey, std::string& error) {
  const WORD key = static_cast<WORD>(virtualKey);
  return keysReachTheEditor(error) && run(
      [key](Script&) {
        input::key(key, true);
        input::key(key, false);
      },
      error);
}

bool GesturePlayer::pumpUntil(const std::function<bool()>& condition, DWORD limit) {
  const DWORD start = GetTickCount();
  DWORD lastIdle = start;
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      const bool press = isPress(message.message) && inEditor(message.hwnd);
      if (press) {
        ++seenPresses;
        lastPressKeys = static_cast<unsigned>(message.wParam);
        lastPressButtonDown = GetAsyncKeyState(isRightPress(message.message) ? VK_RBUTTON : VK_LBUTTON) < 0;
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
      if (press) {
        ++handledPresses;
        lastPressEnd = GetTickCount();
      }
    }
    const DWORD now = GetTickCount();
    if (now - lastIdle >= idlePeriod) {
      idleEditor();
      lastIdle = now;
    }
    if (condition()) return true;
    if (now - start > limit) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

void GesturePlayer::settle() {
  const DWORD start = GetTickCount();
  do {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    idleEditor();
  } while (GetQueueStatus(QS_ALLINPUT) != 0 && GetTickCount() - start < 2000);
}

bool GesturePlayer::run(const std::function<void(Script&)>& script, std::string& error, bool keepModifiers) {
  InputThread thread(script);
  const bool ended = pumpUntil([&thread] { return thread.finished(); }, gestureLimit);
  // Its own waits are bounded: it ends, and needs the messages pumped
  // until it does.
  if (!ended) pumpUntil([&thread] { return thread.finished(); }, INFINITE);
  thread.join();
  if (!keepModifiers) keptModifiers = 0;
  const bool drained = pumpUntil([] { return HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0; }, 2000);
  std::string failures;
  for (const std::string& f : thread.failures()) failures += (failures.empty() ? "" : "; ") + f;
  if (!ended) failures += (failures.empty() ? "" : "; ") + std::string("the input took over 30 s");
  if (failures.empty() && !drained) failures = "the editor's window kept receiving messages";
  if (failures.empty()) return true;
  error = failures;
  return false;
}

// Keys go to the window in the foreground; another program's there would
// take what is typed for the editor.
bool GesturePlayer::keysReachTheEditor(std::string& error) const {
  HWND foreground = GetForegroundWindow();
  if (foreground == GetAncestor(editorWindow(), GA_ROOT)) return true;
  char title[128] = "";
  if (foreground) GetWindowTextA(foreground, title, sizeof title);
  error = "the editor's window is not in the foreground, so it would not get the keys; " +
          (foreground ? "\"" + std::string(title) + "\" is" : std::string("no window is"));
  return false;
}

// Presses closer together than this are one double click to the system
// and to a control that times clicks itself.
void GesturePlayer::waitOutDoubleClick() {
  if (handledPresses.load() == 0) return;
  const DWORD gap = GetDoubleClickTime() + 50;
  pumpUntil([this, gap] { return GetTickCount() - lastPressEnd > gap; }, gap + 100);
}

bool GesturePlayer::holdModifiers(Script& s, unsigned held) {
  for (const Modifier& m : modifiers)
    if ((held & m.bit) && !s.holdKey(m.key, m.name)) return false;
  keptModifiers = held & modifierBits;
  return true;
}

void GesturePlayer::letGoOfModifiers(unsigned held) {
  keptModifiers = 0;
  for (const Modifier& m : modifiers)
    if (held & m.bit) input::key(m.key, false);
}

// A move while the button is held. Wine's display sets the modifier keys
// to what the X server holds (none) whenever it takes the events of a
// move, and it may take them at any of the loop's reads of the keys. So
// the editor's thread moves the pointer itself, from inside the loop's
// call of the host's idle, waits there for the display to take the move
// and presses again what the gesture holds: every read of the loop then
// sees it held. A press whose handling has returned has no loop: the
// pointer moves from here.
bool GesturePlayer::moveWhilePressed(Script& s, POINT to) {
  const int handled = handledPresses.load();
  const int made = movesMade.load();
  {
    std::lock_guard<std::mutex> lock(moveMutex);
    moveTarget = to;
    movePending = true;
  }
  const bool taken = s.waitFor(
      "the control's loop to take the pointer's move",
      [=] { return movesMade.load() > made || handledPresses.load() > handled; },
      [this] { return seen(); });
  bool moved;
  {
    // A move not made is no move for a later loop to make.
    std::lock_guard<std::mutex> lock(moveMutex);
    movePending = false;
    moved = movesMade.load() > made;
  }
  if (!taken) return false;
  if (moved) return loopHasRead(s, passesPerStep);
  input::pointerTo(to);
  return true;
}

// On the editor's thread, inside a control's loop.
void GesturePlayer::hostIdled() {
  POINT to{};
  bool pending = false;
  {
    std::lock_guard<std::mutex> lock(moveMutex);
    std::swap(pending, movePending);
    to = moveTarget;
  }
  if (!pending) return;
  const unsigned kept = keptModifiers.load();
  input::pointerTo(to);
  const DWORD start = GetTickCount();
  while (kept && allHeld(kept) && GetTickCount() - start < displayLimit) {
    // Lets the display's events of the move in, without taking a message.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    Sleep(1);
  }
  for (const Modifier& m : modifiers)
    if ((kept & m.bit) && GetAsyncKeyState(m.key) >= 0) input::key(m.key, true);
  ++movesMade;
}

std::string GesturePlayer::lastPress() const {
  char text[64];
  std::snprintf(text, sizeof text, "MK 0x%04X, button %s", lastPressKeys.load(),
                lastPressButtonDown.load() ? "down" : "up");
  return text;
}

std::string GesturePlayer::seen() const {
  POINT p{};
  GetCursorPos(&p);
  POINT origin = screenPoint(0, 0);
  return "pointer at " + std::to_string(p.x - origin.x) + "," + std::to_string(p.y - origin.y) +
         " in the editor, presses taken " + std::to_string(seenPresses.load()) + ", handled " +
         std::to_string(handledPresses.load()) + " (the last " + lastPress() + "), the host's idle called " +
         std::to_string(loopPasses()) + " times, " + (openMenu() ? "a" : "no") + " popup menu open";
}

// The press has reached the editor and the control under the pointer has
// read the buttons: its handling returned, its drag loop runs (it calls
// the host's idle) or it opened a popup menu.
bool GesturePlayer::pressTaken(Script& s, const Counts& before) {
  return s.waitFor(
      "the editor to take the press",
      [&] {
        if (handledPresses.load() > before.handled) return true;
        return seenPresses.load() > before.seen && (loopPasses() > before.passes || openMenu() != nullptr);
      },
      [this] { return seen(); });
}

// Waits for passes more passes of a control's loop; a press whose handling
// has returned has no loop to wait for.
bool GesturePlayer::loopHasRead(Script& s, uint32_t passes) {
  const uint32_t target = loopPasses() + passes;
  const int handled = handledPresses.load();
  return s.waitFor(
      "the control's loop to read the pointer",
      [=] { return loopPasses() >= target || handledPresses.load() > handled; },
      [this] { return seen(); });
}

// Lets go of the button that pressed. A menu the press opened may lie
// under the pointer, where the release would choose the item it has lit;
// the pointer then first moves beside the menu, until the menu has put
// the light out, so that only the choice made for it counts.
bool GesturePlayer::releaseBesideMenu(Script& s, bool right) {
  HWND window = openMenu();
  HMENU menu = window ? menuOf(window) : nullptr;
  if (menu && litItem(menu) >= 0) {
    RECT r{};
    GetWindowRect(window, &r);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    input::pointerTo(POINT{r.right + 8 < screenWidth ? r.right + 8 : r.left - 8, r.top});
    if (!s.waitFor("the menu to put out its light", [menu] { return litItem(menu) < 0; },
                   [this] { return seen(); }))
      return false;
  }
  button(right, false);
  return true;
}

// After the buttons are let go: the menus the press opens are answered
// until its handling returns.
void GesturePlayer::finishPress(Script& s, const Counts& before) {
  for (int menus = 0;; ++menus) {
    HWND menu = nullptr;
    if (!s.waitFor(
            "the editor to finish with the press",
            [&] {
              menu = openMenu();
              return handledPresses.load() > before.handled || menu;
            },
            [this] { return seen(); }))
      return;
    if (!menu) return;
    if (menus == menuLimit) {
      s.fail("more than " + std::to_string(menuLimit) + " popup menus opened from one press");
      return;
    }
    if (!answerMenu(s, menu)) return;
  }
}

// The popup menu open on the editor's thread, if any.
HWND GesturePlayer::openMenu() const {
  for (HWND w = FindWindowExA(nullptr, nullptr, menuClass, nullptr); w;
       w = FindWindowExA(nullptr, w, menuClass, nullptr))
    if (IsWindowVisible(w) && GetWindowThreadProcessId(w, nullptr) == uiThread) return w;
  return nullptr;
}

// Records the menu, then chooses the item decided on by clicking it, or
// with nothing to choose closes the menu with Escape, and waits until it
// is gone.
bool GesturePlayer::answerMenu(Script& s, HWND window) {
  HMENU menu = menuOf(window);
  if (!menu) {
    s.fail("a popup menu opened whose items could not be read");
    return false;
  }
  SeenMenu opened = readMenu(menu);
  int wanted = 0;
  const bool decided = menus.opened(opened, wanted);
  int position = -1;
  for (size_t i = 0; decided && i < opened.items.size(); ++i)
    if (opened.items[i].id == wanted && opened.items[i].choosable) position = static_cast<int>(i);

  if (position >= 0) {
    RECT item{};
    if (!GetMenuItemRect(nullptr, menu, static_cast<UINT>(position), &item)) {
      s.fail("the menu shows no item " + std::to_string(wanted) + " to click");
      return false;
    }
    // While a menu tracks, a move does not make the display let go of
    // Control, so it cannot be waited for as movePointer waits; the menu
    // lights the item under the pointer once it has taken the move.
    input::pointerTo(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    if (!s.waitFor("the menu to light item " + std::to_string(wanted),
                   [&] { return litItem(menu) == position; }, [this] { return seen(); }))
      return false;
    input::leftButton(true);
    input::leftButton(false);
  } else {
    input::key(VK_ESCAPE, true);
    input::key(VK_ESCAPE, false);
  }
  return s.waitFor("the menu to close", [window] { return !IsWindow(window) || !IsWindowVisible(window); },
                   [this] { return seen(); });
}
