// The part of an embedder that every window system shares: the real windows
// in which the stand-in's top-levels show, their input queued and delivered,
// their paints, the keyboard an edit field holds, menus, cursors, the real
// clock, and the end of every loop whose input stops coming. A window system
// supplies its real windows (RealWindow) and how one is opened inside a
// host's window; nothing more. Never included by plug-in code.
#pragma once

#include "platform/headless/embedded_input.h"
#include "platform/headless/embedding.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace headless {

// One real window showing a stand-in top-level and the windows inside it.
class RealWindow {
 public:
  virtual ~RealWindow() = default;
  virtual HWND standIn() const = 0;
  // Whether it still shows anything: the host may destroy its window (and
  // with it this one) before it closes the editor, or the connection to
  // the window system may be lost.
  virtual bool showing() const = 0;
  // Whether the window system shows it now, not hidden with a window
  // around it. Asks the window system.
  virtual bool viewable() const = 0;
  // Takes what the window system has for the window, without waiting:
  // input joins the list, exposures are answered at once. Answers whether
  // the window lost the keyboard it held.
  virtual bool takeEvents(std::vector<InputEvent>& input) = 0;
  // Puts on the window what changed in the tree's picture.
  virtual void showChanges() = 0;
  // The pointer and the buttons over the window now, as the window system
  // tells them.
  virtual bool queryInput(InputState& state) = 0;
  virtual void defineCursor(int systemCursorId) = 0;
  // While an edit field of the tree has the focus, the window has the
  // window system's keyboard; it goes back where it was when it ends.
  virtual void takeKeyboard() = 0;
  virtual void giveKeyboardBack() = 0;
  // Shows a menu at a point of the top-level's client area, modal until it
  // closes; answers whether an item was chosen, and which.
  virtual bool trackMenu(const std::vector<MenuItem>& items, UINT flags, int x, int y, UINT_PTR& chosen) = 0;
};

class EmbeddedWindows : public Embedder {
 public:
  HWND adoptParent(HWND foreign, int width, int height) override;
  void windowDestroyed(HWND window, HWND parent) override;
  uint32_t tickCount() override;
  void sleep(uint32_t milliseconds) override;
  void pump() override;
  bool nextInput(InputState& state) override;
  void windowDrawn(HWND window) override;
  bool trackMenu(const std::vector<MenuItem>& items, UINT flags, int x, int y, HWND owner,
                 UINT_PTR& chosen) override;
  void cursorChanged(HCURSOR cursor) override;
  void focusChanged(HWND window) override;
  void libraryEnding() override;

 protected:
  // A real window of the given size inside the host's window, or null when
  // there is none to be had.
  virtual std::unique_ptr<RealWindow> open(HWND foreign, int width, int height) = 0;

 private:
  struct Entry {
    uint64_t number;
    std::unique_ptr<RealWindow> window;
  };

  RealWindow* numbered(uint64_t number);
  RealWindow* holding(HWND window);
  bool liveInput(uint64_t number, InputState& state);
  void takeEvents();
  void closeFieldsWithoutKeyboard();
  void paintAll();

  std::vector<Entry> windows;
  uint64_t lastNumber = 0;
  static constexpr int maxEventsAPump = 512;
  InputQueue events;
  std::vector<uint64_t> keyboardLostBy;  // windows that lost the keyboard they held
  int delivering = 0;
  uint64_t deliveringTo = 0;  // the window whose tree has the message being delivered
  // How often a loop with no news asks the window system: often enough
  // that a release ends it at once to a user, seldom enough to cost
  // nothing.
  static constexpr uint32_t liveLookPeriodMs = 20;
  uint32_t lastLiveLook = 0;
};

}  // namespace headless
