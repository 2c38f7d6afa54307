// The display layer of the Linux plug-in: the embedder through which the
// headless platform's windows appear in the X11 windows hosts give, with
// real input and the real clock. It is installed as the library loads.
#include "platform/headless/embedded_input.h"
#include "platform/headless/embedding.h"
#include "platform/headless/window_tree.h"
#include "platform/x11/x11_editor_window.h"
#include "platform/x11/x11_errors.h"
#include "platform/x11/x11_input.h"
#include "platform/x11/x11_popup_menu.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <vector>

namespace x11 {
namespace {

class DisplayEmbedder : public headless::Embedder {
 public:
  HWND adoptParent(HWND foreign, int width, int height) override {
    std::unique_ptr<EditorWindow> window =
        EditorWindow::open(static_cast<unsigned long>(reinterpret_cast<uintptr_t>(foreign)), width, height);
    if (!window) return nullptr;
    HWND standIn = window->standIn();
    editors.push_back(Entry{++lastEditorNumber, std::move(window)});
    return standIn;
  }

  void windowDestroyed(HWND window, HWND parent) override {
    // A field dies with the focus without anyone setting it elsewhere.
    focusChanged(GetFocus());
    // The editor's last child window is gone: the editor is closed, and its
    // X window and connection go with it.
    for (size_t i = 0; i < editors.size(); ++i) {
      EditorWindow& e = *editors[i].window;
      if (window == e.standIn() || parent != e.standIn()) continue;
      if (headless::hasChildren(e.standIn())) return;
      std::unique_ptr<EditorWindow> closing = std::move(editors[i].window);
      uint64_t number = editors[i].number;
      editors.erase(editors.begin() + static_cast<ptrdiff_t>(i));
      events.dropFrom(number);
      return;  // closing dies here
    }
  }

  uint32_t tickCount() override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                                 static_cast<uint64_t>(now.tv_nsec) / 1000000u);
  }

  void sleep(uint32_t milliseconds) override {
    timespec left{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
  }

  void pump() override {
    takeEvents();
    // Inside a delivery (a control's own loop) input waits, as it waits in
    // the queue on the system while a control tracks the mouse.
    if (delivering > 0) return;
    closeFieldsWithoutKeyboard();
    paintAll();
    // A bound, so that a user who never stops moving the mouse still lets
    // the host's idle return.
    for (int handled = 0; !events.empty() && handled < maxEventsAPump; ++handled) {
      const headless::InputEvent e = events.takeFirst();
      EditorWindow* editor = editorNumbered(e.source);
      if (!editor) continue;
      if (!e.stateTaken) headless::setInput(e.state);
      if (e.kind == headless::InputEvent::StateOnly) continue;
      ++delivering;
      deliveringTo = e.source;
      headless::deliverInput(editor->standIn(), e);
      deliveringTo = 0;
      --delivering;
      takeEvents();
      paintAll();
    }
  }

  bool nextInput(headless::InputState& state) override {
    takeEvents();
    // A control's loop follows the input of its own editor's window only.
    if (events.takeState(deliveringTo, state)) return true;
    return deliveringTo && liveInput(deliveringTo, state);
  }

  void windowDrawn(HWND window) override {
    if (EditorWindow* editor = editorHolding(window)) editor->present();
  }

  bool trackMenu(const std::vector<headless::MenuItem>& items, UINT flags, int x, int y,
                 HWND owner, UINT_PTR& chosen) override {
    EditorWindow* editor = editorHolding(owner);
    if (!editor || !editor->showing()) return false;
    // Screen coordinates of the stand-in are those of the top-level, which
    // lies at the origin.
    bool taken = runPopupMenu(*editor, items, flags, x, y, chosen);
    // The menu held the pointer: the buttons it saw released are released
    // for the editor too.
    headless::InputState now = headless::currentInput();
    if (queryInput(editor->display(), editor->window(), now)) headless::setInput(now);
    return taken;
  }

  void cursorChanged(HCURSOR cursor) override {
    int id = headless::systemCursorId(cursor);
    for (Entry& e : editors) e.window->defineCursor(id ? id : 32512);
  }

  // Every editor still open closes as its host's close would close it,
  // each with its X window and connection (or, in a forked child, letting
  // go of what the parent opened without a word to the server). The list
  // is emptied first, so the hooks its windows' deaths call find none.
  void libraryEnding() override {
    std::vector<Entry> closing;
    closing.swap(editors);
    events.clear();
    closing.clear();
  }

  // Typing goes to an open edit field even with the pointer elsewhere; the
  // keyboard goes back when the field closes.
  void focusChanged(HWND window) override {
    for (Entry& e : editors) {
      if (window && e.window->holds(window)) e.window->takeKeyboard();
      else e.window->giveKeyboardBack();
    }
  }

 private:
  struct Entry {
    uint64_t number;
    std::unique_ptr<EditorWindow> window;
  };

  EditorWindow* editorNumbered(uint64_t number) {
    for (Entry& e : editors)
      if (e.number == number) return e.window.get();
    return nullptr;
  }

  EditorWindow* editorHolding(HWND window) {
    for (Entry& e : editors)
      if (e.window->holds(window)) return e.window.get();
    return nullptr;
  }

  // A control's loop follows the buttons until they are released, and the
  // release may never come as an event: it goes elsewhere when the window
  // was unmapped meanwhile (a workspace switch) or another client had the
  // pointer. So with nothing queued the buttons are asked of the server,
  // now and then; and a window the server no longer shows, or a lost
  // connection, lets the buttons go at once.
  bool liveInput(uint64_t number, headless::InputState& state) {
    EditorWindow* editor = editorNumbered(number);
    if (editor && editor->showing()) {
      const uint32_t now = tickCount();
      if (now - lastLiveLook < liveLookPeriodMs) return false;
      lastLiveLook = now;
      headless::InputState live = state;
      if (editor->viewable()) {
        if (!queryInput(editor->display(), editor->window(), live)) return false;
        if ((live.bits & mouseButtonBits) == (state.bits & mouseButtonBits)) return false;
        state = live;
        return true;
      }
    }
    if (!(state.bits & mouseButtonBits)) return false;
    state.bits &= ~mouseButtonBits;
    return true;
  }

  // Reads what every editor's connection has, without waiting: input joins
  // the queue, exposures are answered at once.
  void takeEvents() {
    std::vector<uint64_t> numbers;
    for (Entry& e : editors) numbers.push_back(e.number);
    for (uint64_t number : numbers) {
      EditorWindow* editor = editorNumbered(number);
      if (!editor || !editor->showing()) continue;
      Display* display = editor->display();
      bool exposed = false;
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
              keyboardLostBy.push_back(number);
          } else {
            headless::InputEvent input;
            if (translate(event, input)) {
              input.source = number;
              events.push(input);
            }
          }
        }
      }
      if (exposed) editor->present(true);
    }
  }

  // An open edit field waits for keys; when its window no longer has the
  // keyboard, or shows no more, none will come, so it closes as a field
  // does when the focus goes elsewhere, taking the text typed so far.
  void closeFieldsWithoutKeyboard() {
    std::vector<uint64_t> lost;
    lost.swap(keyboardLostBy);
    HWND focus = GetFocus();
    if (!focus) return;
    for (Entry& e : editors) {
      if (!e.window->holds(focus)) continue;
      const bool keyboardGone = std::find(lost.begin(), lost.end(), e.number) != lost.end();
      if (keyboardGone || !e.window->showing()) SetFocus(nullptr);
      return;
    }
  }

  void paintAll() {
    std::vector<uint64_t> numbers;
    for (Entry& e : editors) numbers.push_back(e.number);
    for (uint64_t number : numbers)
      if (EditorWindow* editor = editorNumbered(number)) editor->paintPending();
  }

  std::vector<Entry> editors;
  uint64_t lastEditorNumber = 0;
  static constexpr int maxEventsAPump = 512;
  headless::InputQueue events;
  std::vector<uint64_t> keyboardLostBy;  // editors whose window lost the X keyboard focus
  int delivering = 0;
  uint64_t deliveringTo = 0;  // the editor whose window has the message being delivered
  // How often a loop with no news asks the server: often enough that a
  // release ends it at once to a user, seldom enough to cost nothing.
  static constexpr uint32_t liveLookPeriodMs = 20;
  uint32_t lastLiveLook = 0;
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
