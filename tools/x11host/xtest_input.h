// The user at an editor's window in a host's X11 window, played through
// the XTest extension: the X implementation of UserInput. Each gesture is
// played on a thread of its own, with a connection of its own, while the
// host's thread runs its loop (and sits in the editor's drag and menu
// loops); its steps wait for what the host is told rather than for a fixed
// time.
#pragma once

#include "tools/desktop/gestures.h"
#include "tools/x11host/x11_editor_host.h"
#include "tools/x11host/xtest_user.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class XTestInput;

// The hand on the user's thread: gestures at points of the editor's window.
class XTestHand {
 public:
  XTestHand(XTestUser& input, XTestInput& owner) : input(input), owner(owner) {}

  XTestUser& device() { return input; }
  // Moves the pointer to the point, then presses and releases the button.
  bool click(int x, int y, unsigned button = XTestUser::Left);
  // Presses at the start, waits until the control tells the host an edit
  // began, moves to the end in small steps, lets the control's loop read
  // the end, releases and waits until the edit ended.
  bool drag(int x, int y, int toX, int toY);
  // Notches of the wheel (X buttons 4 and 5) with the pointer at the point.
  bool wheel(int x, int y, unsigned button, int notches);
  bool moveTo(int x, int y);
  // Clicks at the point and waits for a popup menu that was not there
  // before: its window, or 0 (with the failure said) when none showed.
  XWindowId openMenuAt(int x, int y);
  // Waits until the menu's window has gone: false (with the failure said)
  // when it stays.
  bool awaitMenuClosed(XWindowId menu);
  // Down, or up, the modifier keys of MouseButtons bits.
  bool holdModifiers(unsigned modifiers, bool down);
  // A user's pause between two gestures that must not run together.
  void rest(int ms);

  // Waits until the condition holds; false after the patience, or after
  // limitMs when that is given.
  bool waitFor(const std::function<bool()>& condition, int limitMs = 0);
  // How many requests of the code the host has had so far.
  uint32_t told(int32_t code) const;

  // What went wrong, for the caller's message.
  std::string failure;

 private:
  XTestUser& input;
  XTestInput& owner;
};

class XTestInput : public UserInput {
 public:
  // requestsSoFar answers, from any thread, how many requests of a code
  // the effect has made of the host; patienceMs bounds every wait.
  XTestInput(X11EditorHost& host, std::function<uint32_t(int32_t)> requestsSoFar, int patienceMs);

  // Plays the gesture on the user's thread while this one runs the host's
  // loop; "" when it succeeded, else what it saw instead.
  std::string play(const std::function<bool(XTestHand&)>& gesture);
  // Where a point of the editor's window is on the screen, as the last
  // gesture found it.
  bool screenPoint(int x, int y, int& screenX, int& screenY) const;
  int screen() const;
  int patience() const { return patienceMs; }
  uint32_t told(int32_t code) const { return requestsSoFar(code); }

  bool click(int x, int y, unsigned held, std::string& error) override;
  bool drag(int x, int y, int toX, int toY, unsigned held, std::string& error) override;
  bool hold(int x, int y, unsigned modifiers, std::string& error) override;
  void letGo() override;
  bool type(const std::string& text, std::string& error) override;
  bool pressKey(int virtualKey, std::string& error) override;
  // An X display shows a popup menu's items only as pixels: a menu that
  // opens is recorded without its items and closed with no choice, and a
  // choice decided for it fails the gesture, saying so.
  void chooseMenuItem(int id) override { menus.decide(id); }
  void dropMenuChoices() override { menus.dropDecisions(); }
  std::vector<SeenMenu> takeOpenedMenus() override { return menus.takeOpened(); }
  // Each click waits out the double-click time since the last press.
  void pause() override {}

  // Notches of the wheel, up for positive ones, with the pointer at the
  // point: how an X server gives the editor the wheel.
  bool wheel(int x, int y, int notches, std::string& error);

 private:
  bool played(const std::function<bool(XTestHand&)>& gesture, std::string& error);
  void waitOutDoubleClick(XTestHand& hand);
  bool answerMenus(XTestHand& hand, const std::vector<XWindowId>& earlier);

  X11EditorHost& host;
  const std::function<uint32_t(int32_t)> requestsSoFar;
  const int patienceMs;
  // The editor window's top-left corner on the screen, for the user's
  // thread, which must not use the host's connection.
  int originX = 0, originY = 0;
  bool originKnown = false;
  int64_t lastPressMs = 0;  // the user's threads', one at a time
  unsigned heldModifiers = 0;
  MenuAnswers menus;
};
