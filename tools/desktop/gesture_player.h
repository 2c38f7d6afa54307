// The user at an editor's window on the Windows desktop: the system's own
// pointer, buttons and keys, sent from a second thread while the editor's
// thread pumps the window's messages, idles the editor as a host's timer
// does, and sits in the plug-in's drag and menu loops. Every step waits, for
// a bounded time, for what it expects the editor to do, and a step that
// waits in vain says what it saw instead: the Windows implementation of
// UserInput, through which plxhost's editor command and the end-to-end
// tests under Wine play the user.
#pragma once

#include "platform/win32.h"
#include "tools/desktop/gestures.h"
#include "tools/desktop/real_input.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class GesturePlayer : public UserInput {
 public:
  using Script = InputThread::Script;

  // idleEditor sends the editor its idle request, as a host's idle timer
  // does; hostIdleCalls answers, from any thread, how often the effect has
  // called the host's idle so far: a control's drag loop does, so it tells
  // when one runs.
  GesturePlayer(std::function<void()> idleEditor, std::function<uint32_t()> hostIdleCalls);
  ~GesturePlayer() override;
  GesturePlayer(const GesturePlayer&) = delete;
  GesturePlayer& operator=(const GesturePlayer&) = delete;

  // The window the gestures are at, and whose presses are counted; null
  // while there is none.
  void setEditorWindow(HWND window) { editor.store(window); }
  HWND editorWindow() const { return editor.load(); }

  // Called whenever the effect calls the host's idle, on the thread that
  // makes the call: inside a control's loop, a drag's pending move is made
  // from there.
  void hostIdled();

  // The display may still owe the pointer event of a window just shown
  // under the pointer; a move of its own to a point of the editor, waited
  // for, settles it.
  bool settlePointer(int x, int y, std::string& error);

  // Gestures at points of the editor's window; held are MouseButtons, the
  // button (left or right) and the modifiers. A click or drag first waits
  // out the double-click time since the last press, so no two gestures
  // are taken for a double click.
  bool click(int x, int y, unsigned held, std::string& error) override;
  // Pressed at the start, moved to the end in small steps, each read by
  // the control's loop, resting there a pass, released there.
  bool drag(int x, int y, int toX, int toY, unsigned held, std::string& error) override;
  // The pointer at the point and the modifiers held, until letGo.
  bool hold(int x, int y, unsigned modifiers, std::string& error) override;
  void letGo() override;
  // Into the window in the foreground, which must be the editor's.
  bool type(const std::string& text, std::string& error) override;
  bool pressKey(int virtualKey, std::string& error) override;

  // A menu is answered by clicking the item decided on, or with nothing
  // decided by Escape.
  void chooseMenuItem(int id) override { menus.decide(id); }
  void dropMenuChoices() override { menus.dropDecisions(); }
  std::vector<SeenMenu> takeOpenedMenus() override { return menus.takeOpened(); }
  // The player waits out the time between gestures before the next press,
  // where it matters, rather than after every gesture.
  void pause() override {}

  // Runs a script of one's own on the input thread while this one pumps,
  // then lets the input it sent be taken; false with what the script's
  // waits saw in error.
  bool run(const std::function<void(Script&)>& script, std::string& error, bool keepModifiers = false);
  // Dispatches this thread's messages, counting the presses on the editor,
  // and idles the editor every 20 ms, until the condition holds or the
  // time is up.
  bool pumpUntil(const std::function<bool()>& condition, DWORD limit);
  // Pumps and idles until no message is left (for at most 2 s).
  void settle();

  // Presses on the editor taken from the queue, and those whose handling
  // has returned.
  int pressesSeen() const { return seenPresses.load(); }
  int pressesHandled() const { return handledPresses.load(); }
  // What the last press carried, and its button's state just before it was
  // handled: "MK 0x0001, button down".
  std::string lastPress() const;
  // What a wait saw: the pointer, the presses, the host's idle, a menu.
  std::string seen() const;
  // A point of the editor's window on the screen.
  POINT screenPoint(int x, int y) const;

 private:
  struct Counts {
    int seen, handled;
    uint32_t passes;
  };

  bool inEditor(HWND window) const;
  uint32_t loopPasses() const { return hostIdleCalls(); }
  Counts counts() const { return {seenPresses.load(), handledPresses.load(), loopPasses()}; }
  bool keysReachTheEditor(std::string& error) const;
  void waitOutDoubleClick();
  bool holdModifiers(Script& s, unsigned held);
  void letGoOfModifiers(unsigned held);
  bool moveWhilePressed(Script& s, POINT to);
  bool pressTaken(Script& s, const Counts& before);
  bool loopHasRead(Script& s, uint32_t passes);
  bool releaseBesideMenu(Script& s, bool right);
  void finishPress(Script& s, const Counts& before);
  HWND openMenu() const;
  bool answerMenu(Script& s, HWND window);

  const std::function<void()> idleEditor;
  const std::function<uint32_t()> hostIdleCalls;
  const DWORD uiThread;
  std::atomic<HWND> editor{nullptr};
  std::atomic<int> seenPresses{0}, handledPresses{0};
  std::atomic<unsigned> lastPressKeys{0};
  std::atomic<bool> lastPressButtonDown{false};
  std::atomic<unsigned> keptModifiers{0};  // MouseButtons a gesture holds now
  std::mutex moveMutex;
  bool movePending = false;  // and where to, for the editor's thread
  POINT moveTarget{};
  std::atomic<int> movesMade{0};
  DWORD lastPressEnd = 0;  // this thread's only
  MenuAnswers menus;
};
