// The message queue and message delivery of the headless stand-in. Posted
// messages come first in the order they were posted; a paint message is made
// up, as on the system, for a window that has an update region when no
// posted message matches.
#include "platform/headless/embedding.h"
#include "platform/headless/input_state.h"
#include "platform/headless/message_queue.h"
#include "platform/headless/never_destroyed_table.h"
#include "platform/headless/window_table.h"
#include "platform/win32.h"

#include <vector>

namespace headless {
namespace {
// A vector rather than a deque: an empty one holds no memory, so the
// table leaves nothing behind when an unloaded library empties it.
std::vector<MSG>& queue() {
  static NeverDestroyedTable<std::vector<MSG>> q;
  return q.get();
}

bool inRange(UINT message, UINT low, UINT high) {
  if (low == 0 && high == 0) return true;
  return message >= low && message <= high;
}

bool matches(const MSG& m, HWND window, UINT low, UINT high) {
  if (window && m.hwnd != window) return false;
  return inRange(m.message, low, high);
}
}  // namespace

void discardMessagesFor(HWND window) {
  auto& q = queue();
  for (auto it = q.begin(); it != q.end();) it = (it->hwnd == window) ? q.erase(it) : it + 1;
}

size_t postedMessageCount() { return queue().size(); }

}  // namespace headless

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window && !headless::findWindow(window)) return FALSE;
  MSG m{};
  m.hwnd = window;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = GetTickCount();
  m.pt = headless::pointerPosition();
  headless::queue().push_back(m);
  return TRUE;
}

BOOL PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
  if (!message) return FALSE;
  if (window && !headless::findWindow(window)) return FALSE;
  if (headless::Embedder* e = headless::embedder()) e->pump();
  auto& q = headless::queue();
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (!headless::matches(*it, window, filterMin, filterMax)) continue;
    *message = *it;
    if (remove & PM_REMOVE) q.erase(it);
    return TRUE;
  }
  if (headless::inRange(WM_PAINT, filterMin, filterMax)) {
    if (HWND w = headless::windowNeedingPaint(window)) {
      // Like the system's, a paint message stays until the window is validated.
      *message = MSG{};
      message->hwnd = w;
      message->message = WM_PAINT;
      message->time = GetTickCount();
      message->pt = headless::pointerPosition();
      return TRUE;
    }
  }
  return FALSE;
}

LRESULT DispatchMessageA(const MSG* message) {
  if (!message || !message->hwnd) return 0;
  return SendMessageA(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  headless::Window* w = headless::findWindow(window);
  if (!w || !w->procedure) return 0;
  return w->procedure(window, message, wParam, lParam);
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  if (!procedure) return 0;
  return procedure(window, message, wParam, lParam);
}
