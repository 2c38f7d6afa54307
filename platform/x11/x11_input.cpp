/*
 * Turns X pointer and keyboard events, and the pointer's state as the server reports it, into the
 * headless platform's input form. translate works from what one event carries, while queryInput
 * makes a round trip to the server; both reduce X's state mask to the same button and modifier
 * bits. Nothing is kept between calls, so each answer rests on its event or query alone.
 */
#include "platform/x11/x11_input.h"

#include "platform/x11/x11_errors.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace x11 {
namespace {

// Mask bits without a counterpart, such as Caps Lock, are dropped. Button1Mask with ShiftMask
// gives 1 | 8 = 9.
unsigned bitsOf(unsigned int mask) {
  unsigned bits = 0;
  if (mask & Button1Mask) bits |= MouseLeft;
  if (mask & Button2Mask) bits |= MouseMiddle;
  if (mask & Button3Mask) bits |= MouseRight;
  if (mask & ShiftMask) bits |= ModifierShift;
  if (mask & ControlMask) bits |= ModifierControl;
  if (mask & Mod1Mask) bits |= ModifierAlt;
  return bits;
}

unsigned buttonBit(unsigned int button) {
  switch (button) {
    case Button1: return MouseLeft;
    case Button2: return MouseMiddle;
    case Button3: return MouseRight;
    default: return 0;
  }
}

// Tells modifier keys from the others, for which it answers 0; Meta counts as Alt.
unsigned modifierBit(KeySym key) {
  switch (key) {
    case XK_Shift_L:
    case XK_Shift_R: return ModifierShift;
    case XK_Control_L:
    case XK_Control_R: return ModifierControl;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return ModifierAlt;
    default: return 0;
  }
}

// The system's virtual key of a key symbol, 0 for one it has none for here.
WPARAM virtualKeyOf(KeySym key) {
  // Both cases of a letter give the same key: XK_c and XK_C are both 'C'. The case survives only
  // in the typed character.
  if (key >= XK_a && key <= XK_z) return 'A' + (key - XK_a);
  if (key >= XK_A && key <= XK_Z) return 'A' + (key - XK_A);
  if (key >= XK_0 && key <= XK_9) return '0' + (key - XK_0);
  if (key >= XK_KP_0 && key <= XK_KP_9) return 0x60 + (key - XK_KP_0);  // VK_NUMPAD0..9
  switch (key) {
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_BackSpace: return VK_BACK;
    case XK_Tab: return VK_TAB;
    case XK_Escape: return VK_ESCAPE;
    case XK_Delete:
    case XK_KP_Delete: return VK_DELETE;
    case XK_Left:
    case XK_KP_Left: return VK_LEFT;
    case XK_Right:
    case XK_KP_Right: return VK_RIGHT;
    case XK_Home:
    case XK_KP_Home: return VK_HOME;
    case XK_End:
    case XK_KP_End: return VK_END;
    case XK_space: return 0x20;
    case XK_period: return 0xBE;      // VK_OEM_PERIOD
    case XK_comma: return 0xBC;       // VK_OEM_COMMA
    case XK_minus: return 0xBD;       // VK_OEM_MINUS
    case XK_plus: return 0xBB;        // VK_OEM_PLUS
    case XK_KP_Decimal: return 0x6E;  // VK_DECIMAL
    case XK_KP_Subtract: return 0x6D; // VK_SUBTRACT
    case XK_KP_Add: return 0x6B;      // VK_ADD
    // A key that ends here can still reach the editor through its character: a slash has virtual
    // key 0 but types '/'.
    default: return 0;
  }
}

}  // namespace

// The caller may use out only when the answer is true, as it can be partly filled before an event
// is turned down. Button releases, motion and modifier keys leave kind at its default and just
// carry the new state.
bool translate(const XEvent& event, headless::InputEvent& out) {
  using headless::InputEvent;
  out = InputEvent{};
  switch (event.type) {
    case ButtonPress:
    case ButtonRelease: {
      const XButtonEvent& b = event.xbutton;
      out.state.x = b.x;
      out.state.y = b.y;
      // X gives the state from just before the event, so the button itself is missing on its press
      // and still set on its release; the code below corrects both.
      out.state.bits = bitsOf(b.state);
      // X reports a wheel notch as a press and a release of button 4 or 5; only the press counts,
      // or each notch would scroll twice.
      if (b.button == Button4 || b.button == Button5) {
        if (event.type == ButtonRelease) return false;
        out.kind = InputEvent::Wheel;
        out.wheelDelta = b.button == Button4 ? WHEEL_DELTA : -WHEEL_DELTA;
        return true;
      }
      unsigned bit = buttonBit(b.button);
      if (!bit) return false;
      if (event.type == ButtonRelease) {
        out.state.bits &= ~bit;
        return true;
      }
      out.state.bits |= bit;
      out.kind = InputEvent::ButtonDown;
      out.buttonMessage = b.button == Button1 ? WM_LBUTTONDOWN
                          : b.button == Button2 ? WM_MBUTTONDOWN
                                                : WM_RBUTTONDOWN;
      return true;
    }
    case MotionNotify:
      out.state.x = event.xmotion.x;
      out.state.y = event.xmotion.y;
      out.state.bits = bitsOf(event.xmotion.state);
      return true;
    case KeyPress:
    case KeyRelease: {
      // XLookupString wants a pointer to a non-const event, hence the copy.
      XKeyEvent key = event.xkey;
      out.state.x = key.x;
      out.state.y = key.y;
      out.state.bits = bitsOf(key.state);
      char typed[8] = {};
      KeySym symbol = NoSymbol;
      int length = XLookupString(&key, typed, sizeof typed, &symbol, nullptr);
      // As with buttons, the state predates the event, so the modifier's own bit is set or cleared
      // here.
      if (unsigned bit = modifierBit(symbol)) {
        if (event.type == KeyPress) out.state.bits |= bit;
        else out.state.bits &= ~bit;
        return true;
      }
      out.kind = event.type == KeyPress ? InputEvent::KeyDown : InputEvent::KeyUp;
      out.virtualKey = virtualKeyOf(symbol);
      // Delete types nothing on the system; every other single byte does.
      if (event.type == KeyPress && length == 1 && typed[0] != 0x7F) out.character = typed[0];
      // A key with neither, such as F1, is dropped.
      return out.virtualKey != 0 || out.character != 0;
    }
    default: return false;
  }
}

bool queryInput(Display* display, Window window, headless::InputState& state) {
  if (connectionLost(display)) return false;
  // The host may have destroyed the window; the server's error then ends in this trap and state
  // stays untouched.
  ErrorTrap trap(display);
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int mask = 0;
  // With the pointer on another screen the buttons still count; the
  // position then stays where it was last seen.
  const bool sameScreen = XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &mask);
  if (trap.failed()) return false;
  if (sameScreen) {
    state.x = x;
    state.y = y;
  }
  state.bits = bitsOf(mask);
  return true;
}

}  // namespace x11
