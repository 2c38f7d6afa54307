/*
 * Hosts an effect's editor in an X11 window, driving it through the effect's dispatch function.
 * create asks the editor's size before it makes the window, openEditor hands that window over as
 * the parent, and runOnce takes turns between the window's events and idle requests. runUntil and
 * runFor are loops around runOnce, on the caller's thread.
 */
#include "tools/x11host/x11_editor_host.h"

#include "host/editor_rect.h"
#include "host/request_codes.h"
#include "tools/instance/effect_instance.h"

#include <chrono>
#include <thread>

namespace {
int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

std::unique_ptr<X11EditorHost> X11EditorHost::create(EffectDispatch dispatch,
                                                     const std::string& title,
                                                     std::string& error, int left, int top,
                                                     const X11ParentKind& kind) {
  EditorRect* rect = nullptr;
  const intptr_t answer = dispatch(REQ_EDITOR_GET_RECT, 0, 0, &rect, 0.0f);
  int width = 0, height = 0;
  if (!editorSizeOf(answer, rect, width, height, error)) return nullptr;
  std::unique_ptr<X11ParentWindow> parent = X11ParentWindow::create(width, height, title, error, left, top, kind);
  if (!parent) return nullptr;
  return std::unique_ptr<X11EditorHost>(
      new X11EditorHost(std::move(dispatch), std::move(parent), width, height));
}

// Members are destroyed after this body, so the editor is closed while its parent window still
// stands.
X11EditorHost::~X11EditorHost() { closeEditor(); }

intptr_t X11EditorHost::openEditor(OpenValue value) {
  void* window = reinterpret_cast<void*>(static_cast<uintptr_t>(parent->window()));
  const intptr_t display =
      value == OpenValue::HostDisplay ? reinterpret_cast<intptr_t>(parent->display()) : 0;
  const intptr_t answer = dispatch(REQ_EDITOR_OPEN, 0, display, window, 0.0f);
  opened = answer != 0;
  // Puts the first idle request a whole period after the open.
  lastIdleMs = nowMs();
  return answer;
}

void X11EditorHost::closeEditor() {
  // Makes a second close, such as the destructor's after an explicit one, send nothing.
  if (!opened) return;
  dispatch(REQ_EDITOR_CLOSE, 0, 0, nullptr, 0.0f);
  opened = false;
  parent->pumpEvents();
}

int X11EditorHost::editorWindowCount() const { return parent->childWindowCount(); }

bool X11EditorHost::runOnce() {
  const bool alive = parent->pumpEvents();
  const int64_t now = nowMs();
  if (opened && now - lastIdleMs >= idlePeriodMs) {
    // Counted from now, not from when the request was due: a turn 60 ms late sends one request,
    // with no others to catch up.
    lastIdleMs = now;
    dispatch(REQ_EDITOR_IDLE, 0, 0, nullptr, 0.0f);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return alive;
}

// The condition is tested before the time, so it can hold even with a timeout of 0. A closed
// window does not end the loop.
bool X11EditorHost::runUntil(const std::function<bool()>& condition, int timeoutMs) {
  const int64_t end = nowMs() + timeoutMs;
  while (!condition()) {
    if (nowMs() >= end) return false;
    runOnce();
  }
  return true;
}

void X11EditorHost::runFor(int ms) {
  const int64_t end = nowMs() + ms;
  while (nowMs() < end) runOnce();
}
