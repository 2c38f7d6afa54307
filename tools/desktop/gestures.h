// The user at an editor's window, however it is played: through the
// system's input on Windows (the desktop's player of gestures), through
// XTest on an X display, or through the headless platform's scripted input
// in plxhost; plxhost's editor command and the end-to-end tests speak to
// each through this one interface. Portable.
#pragma once

#include "platform/mouse_buttons.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

// The buttons and modifiers a gesture holds are MouseButtons.

// A popup menu as it opened.
struct SeenMenu {
  struct Item {
    int id = 0;
    std::string text;  // empty for a separator
    bool choosable = false;
  };
  std::vector<Item> items;
};

// The decisions for the popup menus that open next, and the menus that did
// open, for a player that answers menus on the user's thread while the
// host's thread decides and asks.
class MenuAnswers {
 public:
  void decide(int id) {
    std::lock_guard<std::mutex> lock(mutex);
    decisions.push_back(id);
  }
  void dropDecisions() {
    std::lock_guard<std::mutex> lock(mutex);
    decisions.clear();
  }
  // Records the menu; true with the next decision, if there is one.
  bool opened(const SeenMenu& menu, int& decision) {
    std::lock_guard<std::mutex> lock(mutex);
    menus.push_back(menu);
    if (decisions.empty()) return false;
    decision = decisions.front();
    decisions.pop_front();
    return true;
  }
  std::vector<SeenMenu> takeOpened() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<SeenMenu> seen;
    seen.swap(menus);
    return seen;
  }

 private:
  std::mutex mutex;
  std::deque<int> decisions;
  std::vector<SeenMenu> menus;
};

class UserInput {
 public:
  virtual ~UserInput() = default;

  // Gestures at points of the editor's window; held are MouseButtons, the
  // button (left or right) and the modifiers. A failure says what was
  // seen instead of what the gesture waited for.
  virtual bool click(int x, int y, unsigned held, std::string& error) = 0;
  // Pressed at the start, moved to the end in small steps, resting there a
  // moment (a control's loop may act on a position only a pass after it
  // read it), released there.
  virtual bool drag(int x, int y, int toX, int toY, unsigned held, std::string& error) = 0;
  // The pointer at the point and the modifiers held for what the host does
  // next, until letGo.
  virtual bool hold(int x, int y, unsigned modifiers, std::string& error) = 0;
  virtual void letGo() = 0;
  // Into the window that has the keyboard focus; keys are Win32's virtual
  // key codes.
  virtual bool type(const std::string& text, std::string& error) = 0;
  virtual bool pressKey(int virtualKey, std::string& error) = 0;

  // What the popup menus that open next do, in order: choose the item with
  // this identifier (one that cannot be chosen closes the menu), or, with
  // nothing decided, close with no choice.
  virtual void chooseMenuItem(int id) = 0;
  // Drops the decisions no menu has used.
  virtual void dropMenuChoices() = 0;
  // The menus opened since the last call, oldest first.
  virtual std::vector<SeenMenu> takeOpenedMenus() = 0;

  // The time that passes between two gestures: enough that no two of them
  // are taken for a double click.
  virtual void pause() = 0;
};
