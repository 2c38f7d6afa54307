// The display layer of the Linux plug-in: the embedder through which the
// headless platform's windows appear in the X11 windows hosts give, with
// real input. It is installed as the library loads.
#include "platform/headless/embedded_windows.h"
#include "platform/headless/embedding.h"
#include "platform/x11/x11_editor_window.h"
#include "platform/x11/x11_errors.h"
#include "platform/x11/x11_input.h"
#include "platform/x11/x11_popup_menu.h"

#include <memory>
#include <vector>

namespace x11 {
namespace {

// An editor's X window as the stand-in's embedding asks for it.
class ShownEditor : public headless::RealWindow {
 public:
  explicit ShownEditor(std::unique_ptr<EditorWindow> window) : editor(std::move(window)) {}

  HWND standIn() const override { return editor->standIn(); }
  bool showing() const override { return editor->showing(); }
  bool viewable() const override { return editor->viewable(); }
  void showChanges() override { editor->present(); }
  bool queryInput(headless::InputState& state) override {
    return x11::queryInput(editor->display(), editor->window(), state);
  }
  void defineCursor(int systemCursorId) override { editor->defineCursor(systemCursorId); }
  void takeKeyboard() override { editor->takeKeyboard(); }
  void giveKeyboardBack() override { editor->giveKeyboardBack(); }
  bool trackMenu(const std::vector<headless::MenuItem>& items, UINT flags, int x, int y,
                 UINT_PTR& chosen) override {
    return runPopupMenu(*editor, items, flags, x, y, chosen);
  }

  bool takeEvents(std::vector<headless::InputEvent>& input) override {
    Display* display = editor->display();
    bool exposed = false, keyboardLost = false;
    {
      ErrorTrap trap(display, ErrorTrap::ReadingOnly);
      while (!connectionLost(display) && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.xany.window != editor->window()) continue;
        if (event.type == Expose) {
          exposed = true;
        } else if (event.type == DestroyNotify) {
          editor->windowGone();
        } else if (event.type == FocusOut) {
          // Taken by the server (the window, or one around it, unmapped)
          // or by the user elsewhere; a menu's own grab does not count.
          const XFocusChangeEvent& f = event.xfocus;
          if ((f.mode == NotifyNormal || f.mode == NotifyWhileGrabbed) && f.detail != NotifyInferior &&
              f.detail != NotifyPointer && editor->holdsKeyboard())
            keyboardLost = true;
        } else {
          headless::InputEvent e;
          if (translate(event, e)) input.push_back(e);
        }
      }
    }
    if (exposed) editor->present(true);
    return keyboardLost;
  }

 private:
  std::unique_ptr<EditorWindow> editor;
};

class DisplayEmbedder : public headless::EmbeddedWindows {
 protected:
  std::unique_ptr<headless::RealWindow> open(HWND foreign, int width, int height) override {
    std::unique_ptr<EditorWindow> window =
        EditorWindow::open(static_cast<unsigned long>(reinterpret_cast<uintptr_t>(foreign)), width, height);
    if (!window) return nullptr;
    return std::make_unique<ShownEditor>(std::move(window));
  }
};

DisplayEmbedder& theEmbedder() {
  static DisplayEmbedder e;
  return e;
}

// The embedder is made inside this object's construction, so it is
// destroyed after this object's destructor has closed what it shows,
// whatever order the library's other objects end in.
struct Installation {
  Installation() { headless::setEmbedder(&theEmbedder()); }
  ~Installation() {
    if (headless::embedder() != &theEmbedder()) return;
    theEmbedder().libraryEnding();
    headless::setEmbedder(nullptr);
  }
} installed;

}  // namespace
}  // namespace x11
