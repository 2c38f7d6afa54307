/*
 * Loads the plug-in, creates its effect and gives the editor a real window to live in. The
 * constructor records a failure as text instead of throwing, and openEditor hands that text back
 * before trying anything. While messages are pumped, the gesture player calls back into
 * idleEditor, and the effect's own idle requests arrive through host.onCall; both end in the
 * editor's idle. The flag editorShown and the handle frameWindow follow the editor's state and are
 * reset together on closing.
 */
#include "tests/wine/editor_window_host.h"

#include "host/editor_rect.h"
#include "host/request_codes.h"
#include "tools/desktop/window_pixels.h"

#include <cstdio>

namespace {
const char hostClassName[] = "TrembixTestHostWindow";
// WS_CLIPCHILDREN keeps the host window's own background painting off the editor's frame.
// openEditor passes the same style to AdjustWindowRectEx, so the two must agree.
constexpr DWORD hostStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

void registerHostClass() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = hostClassName;
  RegisterClassA(&wc);  // already registered by an earlier host: fine
}
}  // namespace

// The player gets two callbacks: one idles the editor, the other reads how many idle requests the
// effect has made. An early return leaves hostWindow null and the reason in failure.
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

// The effect closes first, while its parent window still exists. The callback is dropped next
// because it captures this object, and the queue is drained last so that no message is left for a
// later host on the same thread.
EditorWindowHost::~EditorWindowHost() {
  if (descriptor()) closeEffect();
  host.onCall = nullptr;
  if (hostWindow) DestroyWindow(hostWindow);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

std::string EditorWindowHost::openEditor() {
  if (!failure.empty()) return failure;
  EditorRect* rect = nullptr;
  if (editorRect(&rect) != 1 || !rect) return "REQ_EDITOR_GET_RECT refused";
  // Only differences of the edges are used, here and below, because AdjustWindowRectEx moves left
  // and top below zero to make room for the border and caption.
  RECT outer{0, 0, rect->right - rect->left, rect->bottom - rect->top};
  AdjustWindowRectEx(&outer, hostStyle, FALSE, 0);
  SetWindowPos(hostWindow, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER);
  ShowWindow(hostWindow, SW_SHOW);
  SetForegroundWindow(hostWindow);
  UpdateWindow(hostWindow);
  if (editorOpen(hostWindow) != 1) return "REQ_EDITOR_OPEN did not answer 1";
  // Set before the checks that follow, so closeEditor still sends the close when one of them
  // fails.
  editorShown = true;
  // With no class or title given, this finds the first child window, whatever its class is called.
  frameWindow = FindWindowExA(hostWindow, nullptr, nullptr, nullptr);
  if (!frameWindow) return "no child window in the host's window after REQ_EDITOR_OPEN";
  player.setEditorWindow(frameWindow);
  char name[64] = "";
  GetClassNameA(frameWindow, name, sizeof name);
  frameClassName = name;
  RECT client;
  GetClientRect(frameWindow, &client);
  // A client rectangle starts at 0,0, so right and bottom are its width and height.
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
  // The same point, 5,205, serves the wheel test as a place over no control.
  player.settlePointer(5, 205, error);
  settle();
  return error;
}

void EditorWindowHost::idleEditor() {
  if (editorShown && descriptor()) editorIdle();
}

// A second call does nothing, since the flag is already down.
void EditorWindowHost::closeEditor() {
  if (!editorShown) return;
  editorClose();
  editorShown = false;
  frameWindow = nullptr;
  player.setEditorWindow(nullptr);
}

// Does not send a separate editor close first: taking down an open editor is left to the effect.
// The host window stays.
intptr_t EditorWindowHost::closeEffect() {
  intptr_t answer = close();
  editorShown = false;
  frameWindow = nullptr;
  player.setEditorWindow(nullptr);
  return answer;
}

Raster EditorWindowHost::capture() const { return readWindowPixels(frameWindow); }

// Calls of other kinds are skipped. Values are rounded to four decimals, so 1 - 1/119 reads
// "automate 4 0.9916" for parameter 4.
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

// An empty list reads "(none)", so a failure message still shows that nothing came.
std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& s : items) text += (text.empty() ? "" : ", ") + s;
  return text.empty() ? "(none)" : text;
}
