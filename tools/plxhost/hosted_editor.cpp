#include "tools/plxhost/hosted_editor.h"

#include "host/editor_rect.h"
#include "host/four_char_code.h"
#include "platform/headless/window_table.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
// Larger than any editor a screen could show.
constexpr int sizeLimit = 8192;
// A message loop that never empties is a window that keeps asking for
// itself; this many messages end the pumping all the same.
constexpr int messageLimit = 10000;
// Longer than a double click takes.
constexpr uint32_t gestureGap = 1000;
// A drag moves the pointer by at most this many pixels a step, in at most
// dragStepLimit steps.
constexpr int dragStepLength = 4;
constexpr int dragStepLimit = 250;
// Then it rests at the end for a few polls before the button is let go: a
// control's loop may act on a position only a pass after it read it.
constexpr int dragRestPolls = 3;

bool isVisible(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// Whether window is ancestor itself or lies inside it, visible all the way.
bool visibleWithin(HWND window, HWND ancestor) {
  for (HWND w = window; w; w = GetParent(w)) {
    if (!isVisible(w)) return false;
    if (w == ancestor) return true;
  }
  return false;
}
}  // namespace

std::unique_ptr<HostedEditor> HostedEditor::open(HostedEffect& effect, std::string& error) {
  if (!(effect.descriptor().flags & FLAG_HAS_EDITOR)) {
    error = "the effect has no editor";
    return nullptr;
  }
  EditorRect* rect = nullptr;
  if (!effect.dispatch(REQ_EDITOR_GET_RECT, 0, 0, &rect) || !rect) {
    error = "the effect answers no size for its editor";
    return nullptr;
  }
  const int width = rect->right - rect->left, height = rect->bottom - rect->top;
  if (width < 1 || height < 1 || width > sizeLimit || height > sizeLimit) {
    error = "the effect asks for an editor of " + std::to_string(width) + " x " +
            std::to_string(height) + " pixels";
    return nullptr;
  }
  HWND host = headless::createTopLevelWindow(width, height);
  if (!host) {
    error = "cannot make a window for the editor";
    return nullptr;
  }
  std::unique_ptr<HostedEditor> editor(new HostedEditor(effect, host));
  editor->editorWidth = width;
  editor->editorHeight = height;
  editor->opened = effect.dispatch(REQ_EDITOR_OPEN, 0, 0, host) != 0;
  if (!editor->opened) {
    error = "the effect did not open its editor";
    return nullptr;
  }
  for (HWND w : headless::allWindows())
    if (GetParent(w) == host) {
      editor->editorWindow = w;
      break;
    }
  if (!editor->editorWindow) {
    error = "the editor made no window inside the host's window";
    return nullptr;
  }
  editor->settle();
  return editor;
}

HostedEditor::~HostedEditor() {
  if (opened) effect.dispatch(REQ_EDITOR_CLOSE);
  pumpMessages();
  DestroyWindow(hostWindow);
  headless::discardMessagesFor(hostWindow);
}

void HostedEditor::pumpMessages() {
  MSG message;
  for (int i = 0; i < messageLimit && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i)
    DispatchMessageA(&message);
}

void HostedEditor::settle() {
  pumpMessages();
  effect.dispatch(REQ_EDITOR_IDLE);
  pumpMessages();
  headless::advanceTicks(gestureGap);
}

void HostedEditor::click(int x, int y, unsigned held) {
  headless::pressMouse(editorWindow, x, y, held);
  POINT at = headless::clientToScreen(editorWindow, x, y);
  headless::setInput({at.x, at.y, 0});
}

void HostedEditor::drag(int x, int y, int toX, int toY, unsigned held) {
  const int dx = toX - x, dy = toY - y;
  const int longest = std::max(std::abs(dx), std::abs(dy));
  const int steps = std::clamp((longest + dragStepLength - 1) / dragStepLength, 1, dragStepLimit);
  POINT origin = headless::clientToScreen(editorWindow, 0, 0);
  std::vector<headless::InputState> path;
  for (int k = 1; k <= steps; ++k) {
    // Rounded to the nearest pixel, so the last step lands on the end.
    const double share = static_cast<double>(k) / steps;
    const int px = x + static_cast<int>(dx * share + (dx < 0 ? -0.5 : 0.5));
    const int py = y + static_cast<int>(dy * share + (dy < 0 ? -0.5 : 0.5));
    path.push_back({origin.x + px, origin.y + py, held});
  }
  for (int k = 0; k < dragRestPolls; ++k) path.push_back(path.back());
  headless::scriptInput(path);
  headless::pressMouse(editorWindow, x, y, held);
  // Ends what a press nothing tracked left of the script, and lets go of the
  // modifiers.
  headless::setInput({origin.x + toX, origin.y + toY, 0});
}

bool HostedEditor::wheel(int x, int y, float distance, unsigned modifiers) {
  POINT at = headless::clientToScreen(editorWindow, x, y);
  headless::setInput({at.x, at.y, modifiers});
  intptr_t taken = effect.dispatch(REQ_VENDOR_SPECIFIC, fourCharCode("nvHo"),
                                   fourCharCode("Whee"), nullptr, distance);
  headless::setInput({at.x, at.y, 0});
  return taken != 0;
}

bool HostedEditor::focusInside() const {
  HWND focus = GetFocus();
  return focus && visibleWithin(focus, editorWindow);
}

bool HostedEditor::type(const std::string& text) {
  return focusInside() && headless::typeText(text.c_str());
}

bool HostedEditor::pressKey(int virtualKey) {
  return focusInside() && headless::pressKey(virtualKey);
}

headless::Image HostedEditor::picture() const {
  headless::Image image = headless::imageOfWindow(editorWindow);
  if (image.width <= 0 || image.height <= 0) return image;
  RECT base{};
  GetWindowRect(editorWindow, &base);
  // Creation order puts a window after the one it lies in.
  for (HWND w : headless::allWindows()) {
    if (w == editorWindow || !visibleWithin(w, editorWindow)) continue;
    headless::Image part = headless::imageOfWindow(w);
    RECT r{};
    GetWindowRect(w, &r);
    const int left = r.left - base.left, top = r.top - base.top;
    for (int y = 0; y < part.height; ++y) {
      const int ty = top + y;
      if (ty < 0 || ty >= image.height) continue;
      for (int x = 0; x < part.width; ++x) {
        const int tx = left + x;
        if (tx < 0 || tx >= image.width) continue;
        image.pixels[static_cast<size_t>(ty) * static_cast<size_t>(image.width) +
                     static_cast<size_t>(tx)] = part.at(x, y);
      }
    }
  }
  return image;
}
