/*
 * Opens an effect's editor inside a host window, plays gestures to it and closes it again. Opening
 * has a fixed order: size, host window, open request, the window the editor made, then input aimed
 * at that window. A failed step returns null with the error set, and the destructor undoes as much
 * as was reached.
 */
#include "tools/plxhost/editor/hosted_editor.h"

#include "host/editor_rect.h"
#include "host/four_char_code.h"
#include "tools/plxhost/editor/window_tree.h"

std::unique_ptr<HostedEditor> HostedEditor::open(HostedEffect& effect, std::string& error) {
  if (!(effect.descriptor()->flags & FLAG_HAS_EDITOR)) {
    error = "the effect has no editor";
    return nullptr;
  }
  EditorRect* rect = nullptr;
  const intptr_t answer = effect.editorRect(&rect);
  int width = 0, height = 0;
  if (!editorSizeOf(answer, rect, width, height, error)) return nullptr;
  std::unique_ptr<HostWindow> host = HostWindow::create(width, height, error);
  if (!host) return nullptr;
  HWND hostWindow = host->handle();
  std::unique_ptr<HostedEditor> editor(new HostedEditor(effect, std::move(host)));
  editor->editorWidth = width;
  editor->editorHeight = height;
  // Recorded before the search for the editor's window, so that an editor which opened without
  // making one still gets its close request.
  editor->opened = effect.editorOpen(hostWindow) != 0;
  if (!editor->opened) {
    error = "the effect did not open its editor";
    return nullptr;
  }
  editor->editorWindow = editor->window->editorWindow();
  if (!editor->editorWindow) {
    error = "the editor made no window inside the host's window";
    return nullptr;
  }
  editor->input = createUserInput(editor->editorWindow, effect);
  editor->settle();
  return editor;
}

HostedEditor::~HostedEditor() {
  // The player goes first: on Windows it may still hold a thread.
  input.reset();
  // The host window still exists here; it is destroyed with the members, after this body.
  if (opened) effect.editorClose();
  window->pumpMessages();
}

void HostedEditor::settle() {
  window->pumpMessages();
  effect.editorIdle();
  // Idle may have left new messages, such as repaints, so they are dispatched before time passes.
  window->pumpMessages();
  if (input) input->pause();
}

bool HostedEditor::wheel(int x, int y, float distance, unsigned modifiers, bool& taken,
                         std::string& error) {
  // On failure taken is left unset; a turn the effect declined still returns true, with taken
  // false.
  if (!input->hold(x, y, modifiers, error)) return false;
  taken = effect.dispatch(REQ_VENDOR_SPECIFIC, fourCharCode("nvHo"), fourCharCode("Whee"),
                          nullptr, distance) != 0;
  input->letGo();
  return true;
}

bool HostedEditor::focusInside(std::string& error) const {
  HWND focus = GetFocus();
  // The focus may be on a window nested in the editor's, such as an open edit field.
  if (focus && visibleWithin(focus, editorWindow)) return true;
  error = "nothing in the editor has the keyboard focus; click a value field first";
  return false;
}

bool HostedEditor::type(const std::string& text, std::string& error) {
  return focusInside(error) && input->type(text, error);
}

bool HostedEditor::pressKey(int virtualKey, std::string& error) {
  return focusInside(error) && input->pressKey(virtualKey, error);
}
