// Test interface of the headless USER32: windows, classes, the pointer and
// the key state, scripted input. Included through platform/headless/testing.h.
#pragma once

#include "platform/headless/input_state.h"
#include "platform/headless/message_queue.h"
#include "platform/mouse_buttons.h"
#include "platform/win32.h"

#include <cstddef>
#include <vector>

namespace headless {

// Windows and messages.
int liveWindowCount();
int registeredClassCount();
bool isClassRegistered(const char* name);
// The description a class was registered with (its name and menu name
// cleared), or null when no such class is registered.
const WNDCLASSA* registeredClass(const char* name);
// Messages posted and not yet taken (discardMessagesFor comes with
// message_queue.h).
int pendingMessageCount();
// A visible top-level window with the default procedure: the host's window
// into which an editor opens.
HWND createTopLevelWindow(int width, int height);
// Screen position of a point in a window's client area.
POINT clientToScreen(HWND window, int x, int y);

// The pointer and key state that GetCursorPos and GetAsyncKeyState answer
// (InputState, setInput and currentInput come with input_state.h); each of
// these ends any script.
void setPointer(int x, int y);
void setInputBits(unsigned bits);

// Scripted input for modal mouse loops. The current state answers reads
// until something reads again an item (a key or button, or the pointer) it
// has already answered: that read takes the next scripted state. So one
// pass of a loop that reads the buttons and then the pointer sees one
// state. When the script runs out, the next such read finds every mouse
// button released at the last position, so a drag always ends.
void scriptInput(const std::vector<InputState>& states);
size_t scriptedStatesLeft();

// A press over a window at a point of its client area: the pointer moves
// there, the buttons and modifiers become the given bits, and the window
// gets the button-down message of the first button among them (sent, not
// posted). A scripted drag set up before runs inside it; afterwards the
// buttons are released where the pointer last was. Answers the message's
// result.
LRESULT pressMouse(HWND window, int x, int y, unsigned bits = MouseLeft);

}  // namespace headless
