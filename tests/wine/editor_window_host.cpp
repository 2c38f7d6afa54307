/*
 * Runs the plug-in inside a real host window on the calling thread and wraps that in the steps the
 * editor scenarios play. The constructor loads the library, creates the effect and makes a hidden
 * window; openEditor then sizes and shows it, opens the editor as its child and pumps messages
 * until the first paint is done. Failures are kept or returned as text, with an empty string for
 * success. The frame's handle, the shown flag and the player's target window describe the same
 * open editor, so opening and closing must change them together.
 */
#include "tests/wine/editor_window_host.h"

#include "host/editor_rect.h"
#include "host/four_char_code.h"
#include "host/request_codes.h"
#include "tools/desktop/window_pixels.h"

#include <cstdio>

namespace {
const char hostClassName[] = "TrembixTestHostWindow";
// Used both to create the window and to work out its outer size, which must agree. Clipping
// children keeps the host's background from being painted over the editor.
constexpr DWORD hostStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

void registerHostClass() {
  WNDCLASSA wc{};
  // The default procedure also validates the window on a paint message, which hostWindowAnswers
  // waits for.
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = hostClassName;
  RegisterClassA(&wc);  // already registered by an earlier host: fine
}

// Returning TRUE keeps the enumeration going; FALSE would end it after the first window.
BOOL CALLBACK countWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}
}  // namespace

// Counts descendants at every depth, so a frame with an edit field open makes two. The check
// matters for a null handle, with which EnumChildWindows would walk the top-level windows instead.
int childWindows(HWND window) {
  int count = 0;
  if (IsWindow(window)) EnumChildWindows(window, countWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

// Only windows that are not children are enumerated, so an editor's frame inside a host window
// does not add to this count.
int threadWindows() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), countWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

// A failure here is stored rather than thrown, and openEditor hands it back. An early return
// leaves the effect or the window unset, which is why the destructor tests for each.
EditorWindowHost::EditorWindowHost(POINT place)
    : player([this] { idleEditor(); }, [this] { return hostIdles.load(); }) {
  std::string error;
  library = openPluginUnderTest(error);
  if (!library) {
    failure = "cannot load the plug-in: " + error;
    return;
  }
  adopt(library->entry()(FakeHost::callback));
  if (!descriptor()) {
    failure = "main answered no effect";
    return;
  }
  host.serve(descriptor());
  // A host that runs the editor's idle from its own idle, as hosts do; the
  // editor must ignore it while a control tracks the mouse.
  host.onCall = [this](const HostCall& call) {
    if (call.code != HOST_IDLE) return;
    ++hostIdles;
    player.hostIdled();
    if (descriptor()) editorIdle();
  };
  registerHostClass();
  hostWindow = CreateWindowExA(0, hostClassName, "Trembix2 test host", hostStyle, place.x, place.y,
                               400, 300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!hostWindow) failure = "no host window";
}

// The effect is closed first, while its parent window still exists and the host still answers its
// calls. The callback captures this object, so it is dropped next. Draining the queue last keeps
// leftover messages of this thread from reaching the next test.
EditorWindowHost::~EditorWindowHost() {
  if (descriptor()) closeEffect();
  host.onCall = nullptr;
  if (hostWindow) DestroyWindow(hostWindow);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// Can be called again after closeEditor, since the host window stays. It returns at the first step
// that fails, with a text naming that step.
std::string EditorWindowHost::openEditor() {
  if (!failure.empty()) return failure;
  EditorRect* rect = nullptr;
  if (editorRect(&rect) != 1 || !rect) return "REQ_EDITOR_GET_RECT refused";
  // The editor's size is wanted for the client area, so the rectangle is grown by the border and
  // caption. Its left and top turn negative in doing so, which is why the differences are taken
  // below, not right and bottom.
  RECT outer{0, 0, rect->right - rect->left, rect->bottom - rect->top};
  AdjustWindowRectEx(&outer, hostStyle, FALSE, 0);
  SetWindowPos(hostWindow, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER);
  ShowWindow(hostWindow, SW_SHOW);
  SetForegroundWindow(hostWindow);
  UpdateWindow(hostWindow);
  if (editorOpen(hostWindow) != 1) return "REQ_EDITOR_OPEN did not answer 1";
  // Set before the remaining checks, so closeEditor still closes an editor whose window turns out
  // wrong.
  editorShown = true;
  frameWindow = FindWindowExA(hostWindow, nullptr, nullptr, nullptr);
  if (!frameWindow) return "no child window in the host's window after REQ_EDITOR_OPEN";
  player.setEditorWindow(frameWindow);
  char name[64] = "";
  GetClassNameA(frameWindow, name, sizeof name);
  // Kept after the editor closes, so a test can ask whether the class is still registered.
  frameClassName = name;
  RECT client;
  GetClientRect(frameWindow, &client);
  if (client.right != rect->right - rect->left || client.bottom != rect->bottom - rect->top) {
    char text[96];
    std::snprintf(text, sizeof text, "the editor's window is %ld x %ld", static_cast<long>(client.right),
                  static_cast<long>(client.bottom));
    return text;
  }
  // The first paint message draws the whole frame; only then do idle
  // passes draw.
  if (!pumpUntil([this] { return !GetUpdateRect(frameWindow, nullptr, FALSE); }))
    return "the editor's window was never painted";
  settle();
  return "";
}

std::string EditorWindowHost::settlePointer() {
  // For a window mapped under the pointer, the display's pointer event can
  // still be on its way, and would undo a press sent before it is taken.
  std::string error;
  player.settlePointer(5, 205, error);
  settle();
  return error;
}

// The player may ask for an idle at any moment; before opening and after closing it does nothing.
void EditorWindowHost::idleEditor() {
  if (editorShown && descriptor()) editorIdle();
}

// A repeated call returns at once, so the effect gets one close request for each opening made
// through openEditor.
void EditorWindowHost::closeEditor() {
  if (!editorShown) return;
  editorClose();
  editorShown = false;
  frameWindow = nullptr;
  player.setEditorWindow(nullptr);
}

// Closes the effect without a separate editor close request, even with the editor open, and then
// resets the same state as closeEditor.
intptr_t EditorWindowHost::closeEffect() {
  intptr_t answer = close();
  editorShown = false;
  frameWindow = nullptr;
  player.setEditorWindow(nullptr);
  return answer;
}

// Reads what the window shows now and draws nothing itself, so pending changes need a settle
// first, as settledPicture does.
Raster EditorWindowHost::capture() const { return readWindowPixels(frameWindow); }

// Runs before the editor member is destroyed, so an editor still open in the second window loses
// its parent before the effect is closed.
WineEditor::~WineEditor() {
  if (anotherWindow) DestroyWindow(anotherWindow);
}

std::vector<std::string> WineEditor::told() { return editEvents(editor.host); }

Raster WineEditor::settledPicture() {
  editor.settle();
  return editor.capture();
}

// The request carries the notches but no position, so the pointer is moved to the screen point
// beforehand. The expected answer is 1 over a control and 0 elsewhere.
std::string WineEditor::turnWheel(Point at, int notches, bool overAControl) {
  POINT p = editor.screenPoint(at.x, at.y);
  SetCursorPos(p.x, p.y);
  const intptr_t answer = editor.dispatch(REQ_VENDOR_SPECIFIC, fourCharCode("nvHo"), fourCharCode("Whee"),
                                          nullptr, static_cast<float>(notches));
  if (answer == (overAControl ? 1 : 0)) return "";
  return "the wheel request answered " + std::to_string(answer);
}

// Must run on the editor's thread, whose focus it reads and whose messages it pumps. It waits for
// the focus as well as the field, because keys sent before the field has the focus would go to
// another window.
std::string WineEditor::awaitEditField() {
  const DWORD editorThread = GetCurrentThreadId();
  auto focus = [editorThread] {
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails without the size; the zeroed structure then answers a null focus.
    info.cbSize = sizeof info;
    GetGUIThreadInfo(editorThread, &info);
    return info.hwndFocus;
  };
  if (editor.pumpUntil([&] {
        HWND edit = FindWindowExA(editor.frameWindow, nullptr, "EDIT", nullptr);
        return edit && focus() == edit;
      }))
    return "";
  char name[32] = "";
  GetClassNameA(focus(), name, sizeof name);
  return std::string("no edit field has the keyboard focus; it is on a window of class \"") + name +
         "\", and the foreground window is " + (GetForegroundWindow() == editor.hostWindow ? "the host's" : "another");
}

// Needs the frame's handle: with a null parent, FindWindowExA searches the top-level windows.
std::optional<bool> WineEditor::editFieldOpen() {
  return FindWindowExA(editor.frameWindow, nullptr, "EDIT", nullptr) != nullptr;
}

std::string WineEditor::openEditor() {
  const std::string problem = editor.openEditor();
  if (!problem.empty()) return problem;
  // A second copy of the handle that closeEditor leaves alone, so tests can check later whether
  // that window is gone.
  openedFrame = editor.frameWindow;
  const std::string settled = editor.settlePointer();
  if (!settled.empty()) return "the display never caught up with the pointer: " + settled;
  // Drops the calls made during opening, so told() lists only edits that follow.
  editor.host.clearCalls();
  return "";
}

void WineEditor::closeEditor() {
  editor.closeEditor();
  editor.settle();
}

// Win32 destroys child windows along with their parent, so the editor's frame goes without a close
// request. The cleared handle keeps the destructor from destroying it twice and tells
// editorWindows to look at the opened frame.
void WineEditor::destroyWindow() {
  DestroyWindow(editor.hostWindow);
  editor.hostWindow = nullptr;
}

// The first window must still exist, as the new one is placed 40 pixels to its right. A plain
// popup has no border or caption, so its 320 x 213 are all client area.
std::string WineEditor::openInAnotherWindow() {
  RECT place;
  GetWindowRect(editor.hostWindow, &place);
  anotherWindow = CreateWindowExA(0, hostClassName, "another", WS_POPUP | WS_VISIBLE, place.right + 40, place.top,
                                  320, 213, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!anotherWindow) return "no second window";
  if (editor.editorOpen(anotherWindow) != 1) return "REQ_EDITOR_OPEN in the second window did not answer 1";
  editor.settle();
  editor.frameWindow = FindWindowExA(anotherWindow, nullptr, nullptr, nullptr);
  editor.user().setEditorWindow(editor.frameWindow);
  return "";
}

int WineEditor::editorWindows(bool inAnotherWindow) {
  if (inAnotherWindow) return childWindows(anotherWindow);
  // Once the host destroyed its window, whether the editor's outlived it.
  if (!editor.hostWindow) return IsWindow(openedFrame) ? 1 : 0;
  return childWindows(editor.hostWindow);
}

void WineEditor::runFor(int ms) {
  // The condition is never met, so messages are pumped for the whole time.
  editor.pumpUntil([] { return false; }, static_cast<DWORD>(ms));
}

// The update region empties only once a paint message has been handled, which shows that the
// window still gets its messages.
bool WineEditor::hostWindowAnswers() {
  InvalidateRect(editor.hostWindow, nullptr, TRUE);
  return IsWindow(editor.hostWindow) &&
         editor.pumpUntil([&] { return !GetUpdateRect(editor.hostWindow, nullptr, FALSE); }, 2000);
}

// Keeps begin, end and automate calls in the order they came, as texts like "automate 3 0.5000".
// Four decimals let tests compare values as strings.
std::vector<std::string> editEvents(const FakeHost& host) {
  std::vector<std::string> events;
  char text[64];
  for (const HostCall& c : host.calls()) {
    if (c.code == HOST_BEGIN_EDIT) std::snprintf(text, sizeof text, "begin %d", c.index);
    else if (c.code == HOST_END_EDIT) std::snprintf(text, sizeof text, "end %d", c.index);
    else if (c.code == HOST_AUTOMATE) std::snprintf(text, sizeof text, "automate %d %.4f", c.index, c.opt);
    else continue;
    events.push_back(text);
  }
  return events;
}

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& s : items) text += (text.empty() ? "" : ", ") + s;
  return text.empty() ? "(none)" : text;
}
