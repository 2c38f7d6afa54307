/*
 * Plays a user's clicks, drags, wheel turns and keys on an X display while the host's event loop
 * keeps running. Each gesture goes through play, which records where the editor's window is,
 * starts a thread with an X connection of its own and runs the host's loop until that thread
 * reports its end. On the thread, an XTestHand sends the input and polls request counts or popup
 * windows to learn what it caused. play joins the thread before it returns, so the state one
 * gesture leaves, such as the time of the last press, is settled before the next begins.
 */
#include "tools/x11host/xtest_input.h"

#include "host/request_codes.h"

#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {
// Two presses closer together than this are one double click to the
// editor.
constexpr int doubleClickGapMs = 600;
// How long a click's menu may take to show.
constexpr int menuShowMs = 150;

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A steady clock, so that a change of the system's time neither cuts a wait short nor stretches
// it.
int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Modifier {
  unsigned bit;
  XKeySymbol key;
};
const Modifier modifierKeys[] = {
    {ModifierShift, XK_Shift_L}, {ModifierControl, XK_Control_L}, {ModifierAlt, XK_Alt_L}};

// Win32's virtual key numbers, which UserInput speaks, as key symbols.
XKeySymbol keySymbolOf(int virtualKey) {
  struct Key {
    int virtualKey;
    XKeySymbol symbol;
  };
  static const Key keys[] = {
      {0x08, XK_BackSpace}, {0x09, XK_Tab},  {0x0D, XK_Return}, {0x1B, XK_Escape}, {0x20, XK_space},
      {0x23, XK_End},       {0x24, XK_Home}, {0x25, XK_Left},   {0x26, XK_Up},     {0x27, XK_Right},
      {0x28, XK_Down},      {0x2E, XK_Delete},
  };
  for (const Key& k : keys)
    if (k.virtualKey == virtualKey) return k.symbol;
  // Digits are their own key symbols. Letters map to the lower-case symbol, 0x41 to 'a' (0x61), so
  // that tapping one needs no Shift.
  if (virtualKey >= '0' && virtualKey <= '9') return static_cast<XKeySymbol>(virtualKey);
  if (virtualKey >= 'A' && virtualKey <= 'Z') return static_cast<XKeySymbol>(virtualKey - 'A' + 'a');
  return 0;
}

// Keeps the order of the current list, so the last entry is the topmost new window of the last
// screen that has one.
std::vector<XWindowId> newOnes(const std::vector<XWindowId>& now, const std::vector<XWindowId>& earlier) {
  std::vector<XWindowId> added;
  for (XWindowId w : now)
    if (std::find(earlier.begin(), earlier.end(), w) == earlier.end()) added.push_back(w);
  return added;
}
}  // namespace

// Tests the condition before the deadline, so it runs at least once and one that already holds
// costs no sleep. A limit of 0 or less means the owner's patience. The condition runs on the
// calling thread, every 2 ms or so.
bool XTestHand::waitFor(const std::function<bool()>& condition, int limitMs) {
  const int64_t end = nowMs() + (limitMs > 0 ? limitMs : owner.patience());
  while (!condition()) {
    if (nowMs() >= end) return false;
    pause(2);
  }
  return true;
}

uint32_t XTestHand::told(int32_t code) const { return owner.told(code); }

void XTestHand::rest(int ms) { pause(ms); }

bool XTestHand::moveTo(int x, int y) {
  int sx = 0, sy = 0;
  if (!owner.screenPoint(x, y, sx, sy)) {
    failure = "the host's window is not on the screen";
    return false;
  }
  input.moveTo(sx, sy, owner.screen());
  return true;
}

// Bits without an entry in the table are passed over, so a caller may hand in a mask that also
// carries mouse button bits.
bool XTestHand::holdModifiers(unsigned modifiers, bool down) {
  for (const Modifier& m : modifierKeys)
    if ((modifiers & m.bit) && !input.holdKey(m.key, down)) {
      failure = "the display has no key for a modifier held";
      return false;
    }
  return true;
}

XWindowId XTestHand::openMenuAt(int x, int y) {
  // Listed before the click, so that a popup already showing is not taken for the menu.
  const std::vector<XWindowId> earlier = input.popupWindows();
  if (!click(x, y)) return 0;
  XWindowId menu = 0;
  if (!waitFor([&] {
        const std::vector<XWindowId> added = newOnes(input.popupWindows(), earlier);
        if (!added.empty()) menu = added.back();
        return menu != 0;
      })) {
    failure = "no popup menu showed";
    return 0;
  }
  return menu;
}

bool XTestHand::awaitMenuClosed(XWindowId menu) {
  if (waitFor([&] {
        // Gone means no longer listed among the viewable popups, so a menu that is merely unmapped
        // counts as closed too.
        for (XWindowId w : input.popupWindows())
          if (w == menu) return false;
        return true;
      }))
    return true;
  failure = "the menu stayed open";
  return false;
}

bool XTestHand::click(int x, int y, unsigned button) {
  if (!moveTo(x, y)) return false;
  // A hand's pace: the editor takes each event in a pass of its own.
  pause(40);
  input.press(button);
  pause(40);
  input.release(button);
  pause(40);
  return true;
}

bool XTestHand::drag(int x, int y, int toX, int toY) {
  // Counts from before the press: the waits below look for a rise above them, so requests made by
  // earlier gestures do not count.
  const uint32_t begun = told(HOST_BEGIN_EDIT), automated = told(HOST_AUTOMATE),
                 ended = told(HOST_END_EDIT);
  if (!moveTo(x, y)) return false;
  pause(40);
  input.press(XTestUser::Left);
  if (!waitFor([&] { return told(HOST_BEGIN_EDIT) > begun; })) {
    // Lets the button go before giving up, or it would stay down for the next gesture.
    input.release(XTestUser::Left);
    failure = "the press began no edit";
    return false;
  }
  // About one step for every 3 pixels of the longer axis, and at least one, so the division below
  // never meets zero. A drag by (10, 0) takes 10 / 3 = 3 steps, at offsets 3, 6 and 10;
  // multiplying before dividing makes the last step land exactly on the end.
  const int steps = std::max({std::abs(toX - x), std::abs(toY - y), 3}) / 3;
  for (int i = 1; i <= steps; ++i) {
    if (!moveTo(x + (toX - x) * i / steps, y + (toY - y) * i / steps)) break;
    pause(15);
  }
  // The control's loop calls the host's idle as it goes round; two more
  // calls and it has read the end, which a release sent sooner would
  // overtake. A loop that calls no idle is given the time instead.
  const uint32_t passes = told(HOST_IDLE);
  waitFor([&] { return told(HOST_IDLE) >= passes + 2; }, 300);
  // Awaited before the release, while the control is still in its drag; the button is let go
  // whether or not a value came.
  const bool moved = waitFor([&] { return told(HOST_AUTOMATE) > automated; });
  input.release(XTestUser::Left);
  if (!moved) failure = "the drag told the host no value";
  if (!waitFor([&] { return told(HOST_END_EDIT) > ended; })) {
    // Keeps an earlier failure and joins the two with a semicolon, so the message tells both.
    failure += failure.empty() ? "" : "; ";
    failure += "the release ended no edit";
    return false;
  }
  return moved;
}

bool XTestHand::wheel(int x, int y, unsigned button, int notches) {
  if (!moveTo(x, y)) return false;
  pause(40);
  for (int i = 0; i < notches; ++i) {
    input.click(button);
    pause(40);
  }
  return true;
}

XTestInput::XTestInput(X11EditorHost& host, std::function<uint32_t(int32_t)> requestsSoFar, int patienceMs)
    : host(host), requestsSoFar(std::move(requestsSoFar)), patienceMs(patienceMs) {}

// Adds the corner that play recorded, so the user's thread asks nothing of the host's connection:
// with the corner at (140, 90), point (10, 5) is (150, 95). The outputs are written even when the
// answer is false and mean nothing then.
bool XTestInput::screenPoint(int x, int y, int& screenX, int& screenY) const {
  screenX = originX + x;
  screenY = originY + y;
  return originKnown;
}

int XTestInput::screen() const { return host.window().screen(); }

std::string XTestInput::play(const std::function<bool(XTestHand&)>& gesture) {
  // Taken on this thread, whose connection the host's window is on.
  originKnown = host.window().screenPoint(0, 0, originX, originY);
  std::atomic<bool> done{false};
  std::string outcome;
  std::thread player([&] {
    std::string error;
    std::unique_ptr<XTestUser> device = XTestUser::connect(error);
    if (!device) {
      outcome = error;
    } else {
      XTestHand hand(*device, *this);
      if (!gesture(hand)) outcome = hand.failure.empty() ? "the gesture failed" : hand.failure;
    }
    done = true;
  });
  // A drag alone can wait out the patience three times: for the begin, the value and the end. The
  // join then waits for whatever is left, and only after it is outcome read, which the thread
  // writes without a lock.
  host.runUntil([&] { return done.load(); }, 3 * patienceMs);
  player.join();
  // What the last events caused reaches the window at the next idles.
  host.runFor(4 * X11EditorHost::idlePeriodMs);
  return outcome;
}

bool XTestInput::played(const std::function<bool(XTestHand&)>& gesture, std::string& error) {
  const std::string outcome = play(gesture);
  if (outcome.empty()) return true;
  error = outcome;
  return false;
}

// Zero means no press yet. A press that ended 250 ms ago leaves 350 ms to rest.
void XTestInput::waitOutDoubleClick(XTestHand& hand) {
  const int64_t since = nowMs() - lastPressMs;
  if (lastPressMs && since < doubleClickGapMs) hand.rest(static_cast<int>(doubleClickGapMs - since));
}

// A menu the press opened holds the host's thread in its loop until it
// closes: it is answered here, by Escape.
bool XTestInput::answerMenus(XTestHand& hand, const std::vector<XWindowId>& earlier) {
  // The wait's condition refills this list on each poll, so it holds the last one seen. A click
  // that opens no menu costs the short limit and counts as a success.
  std::vector<XWindowId> shown;
  hand.waitFor([&] { return !(shown = newOnes(hand.device().popupWindows(), earlier)).empty(); }, menuShowMs);
  if (shown.empty()) return true;
  int decision = 0;
  const bool decided = menus.opened(SeenMenu{}, decision);
  // Sent before the decision is looked at, since the host's thread stays in the menu's loop until
  // the menu closes, even when the gesture is to fail.
  hand.device().tapKey(XK_Escape);
  if (!hand.waitFor([&] { return newOnes(hand.device().popupWindows(), earlier).empty(); })) {
    hand.failure = "a popup menu stayed open after Escape";
    return false;
  }
  if (decided) {
    hand.failure = "a menu item was to be chosen, but an X display shows a menu's items only as pixels";
    return false;
  }
  return true;
}

bool XTestInput::click(int x, int y, unsigned held, std::string& error) {
  return played(
      [&](XTestHand& hand) {
        waitOutDoubleClick(hand);
        const std::vector<XWindowId> earlier = hand.device().popupWindows();
        if (!hand.holdModifiers(held, true)) return false;
        const bool clicked = hand.click(x, y, held & MouseRight ? XTestUser::Right : XTestUser::Left);
        // Let go before answerMenus runs, so that its Escape does not arrive as a chord with them.
        hand.holdModifiers(held, false);
        lastPressMs = nowMs();
        return clicked && answerMenus(hand, earlier);
      },
      error);
}

bool XTestInput::drag(int x, int y, int toX, int toY, unsigned held, std::string& error) {
  return played(
      [&](XTestHand& hand) {
        waitOutDoubleClick(hand);
        if (!hand.holdModifiers(held, true)) return false;
        const bool dragged = hand.drag(x, y, toX, toY);
        hand.holdModifiers(held, false);
        lastPressMs = nowMs();
        return dragged;
      },
      error);
}

// Moves first, so no key goes down when the window is not on the screen. The keys stay down after
// this gesture's connection closes; the mask is kept for letGo, which plays on another.
bool XTestInput::hold(int x, int y, unsigned modifiers, std::string& error) {
  heldModifiers = modifiers & modifierBits;
  return played([&](XTestHand& hand) { return hand.moveTo(x, y) && hand.holdModifiers(heldModifiers, true); },
                error);
}

void XTestInput::letGo() {
  std::string ignored;
  played([&](XTestHand& hand) { return hand.holdModifiers(heldModifiers, false); }, ignored);
  // Cleared only after the gesture has been played, because the gesture reads it on its own
  // thread.
  heldModifiers = 0;
}

bool XTestInput::type(const std::string& text, std::string& error) {
  return played(
      [&](XTestHand& hand) {
        // Characters before the one that fails have been typed already: "ab" followed by a newline
        // types both letters, then fails.
        if (hand.device().type(text)) return true;
        hand.failure = "\"" + text + "\" holds a character no key of the display types";
        return false;
      },
      error);
}

bool XTestInput::pressKey(int virtualKey, std::string& error) {
  // Looked up before any thread starts, so an unknown key fails without touching the display.
  const XKeySymbol symbol = keySymbolOf(virtualKey);
  if (!symbol) {
    error = "virtual key " + std::to_string(virtualKey) + " has no key symbol here";
    return false;
  }
  return played(
      [&](XTestHand& hand) {
        if (hand.device().tapKey(symbol)) return true;
        hand.failure = "the display has no key for virtual key " + std::to_string(virtualKey);
        return false;
      },
      error);
}

// The sign picks the button and the size the count: -3 clicks WheelDown three times, and 0 only
// moves the pointer.
bool XTestInput::wheel(int x, int y, int notches, std::string& error) {
  return played(
      [&](XTestHand& hand) {
        return hand.wheel(x, y, notches > 0 ? XTestUser::WheelUp : XTestUser::WheelDown, std::abs(notches));
      },
      error);
}
