// Input as a user gives it: the system pointer and SendInput, driven from a
// thread of its own while the window's thread pumps its messages (the
// plug-in's drag and menu loops run on that thread and poll the button
// state).
#pragma once

#include "platform/win32.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace input {
void pointerTo(POINT screen);
void leftButton(bool down);
void rightButton(bool down);
void key(WORD virtualKey, bool down);
// Presses and releases the keys that type the text (digits, letters,
// '.', '-', '%', ' ').
void typeText(const char* text);
}  // namespace input

// Runs a script of input on a second thread. The script waits for the
// state it expects before going on; a wait that times out records what it
// was waiting for and what it saw, and the script then stops. Whatever
// happens, the buttons are released at the end, and so are Control, Shift
// and Alt unless the script asked to keep them held, so no drag loop is
// left running.
class InputThread {
 public:
  class Script;
  explicit InputThread(std::function<void(Script&)> script);
  ~InputThread();
  InputThread(const InputThread&) = delete;
  InputThread& operator=(const InputThread&) = delete;

  bool finished() const { return done.load(); }
  void join();
  std::vector<std::string> failures() const;

  class Script {
   public:
    // Polls the condition until it holds or the time is up; on time-out
    // records "waiting for <what>: <seen()>" and answers false.
    bool waitFor(const std::string& what, const std::function<bool()>& condition,
                 const std::function<std::string()>& seen = {}, int timeoutMs = 5000);
    void fail(const std::string& message);
    // Moves the pointer and waits until the display has caught up with it,
    // so that a press sent next is not undone (see the source).
    bool movePointer(POINT screen);
    // Presses a modifier key until it has stayed down for a while (see the
    // source); name says which in a failure.
    bool holdKey(WORD virtualKey, const std::string& name);
    // The modifiers stay as they are when the script ends.
    void keepModifiers() { thread.keepModifiers = true; }

   private:
    friend class InputThread;
    explicit Script(InputThread& owner) : thread(owner) {}
    InputThread& thread;
  };

 private:
  void releaseAll();

  mutable std::mutex mutex;
  std::vector<std::string> recorded;
  std::atomic<bool> done{false};
  bool keepModifiers = false;  // written and read by the script's thread only
  std::thread worker;
};
