// The editor's lifetime scenarios, one table for both suites: what a host
// does over an editor's life (opens it, closes it, closes the effect under
// it, destroys its window first, opens it again elsewhere, runs a second
// instance beside it), with the checks every platform shares; each suite
// answers for what only its platform can tell, such as what a closed
// editor may have left behind.
#pragma once

#include "tests/support/editor_scenarios.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// One host with an effect of its own and the editor in its window.
class EditorLifetimeHost : public EditorUnderTest {
 public:
  // Opens the editor in the host's window and lets it paint, the pointer
  // where no control is: "" or what went wrong.
  virtual std::string openEditor() = 0;
  virtual void closeEditor() = 0;
  // REQ_CLOSE, with the editor open or not: the effect's answer.
  virtual intptr_t closeEffect() = 0;
  // Destroys the host's window with the editor still open in it.
  virtual void destroyWindow() = 0;
  // Opens the editor in a second window of the host's, without closing it
  // first: "" or what went wrong.
  virtual std::string openInAnotherWindow() = 0;
  // The editor's windows in the host's first window, or in the second;
  // once the host destroyed its window, those that outlived it.
  virtual int editorWindows(bool inAnotherWindow = false) = 0;
  // Runs the host's loop for a while, the editor's idles with it.
  virtual void runFor(int ms) = 0;
  virtual void setParameter(int32_t index, float value) = 0;
  // REQ_EDITOR_IDLE once, as hosts send it whether an editor is open or not.
  virtual void sendIdle() = 0;
  // Whether the host's own window still takes and answers its events.
  virtual bool hostWindowAnswers() = 0;
};

// What each suite answers for its platform.
class EditorLifetimePlatform {
 public:
  virtual ~EditorLifetimePlatform() = default;

  // A host of a new effect; place 1 puts its window beside place 0's.
  virtual std::unique_ptr<EditorLifetimeHost> newHost(int place = 0) = 0;
  // How often an editor is opened and closed to show what it leaves.
  virtual int openCloseCycles() const = 0;
  // What an editor could leave behind in the process, as text to compare.
  virtual std::string held() = 0;
  // The platform's own signs of the host's editor being open, or closed.
  virtual void expectOpen(EditorLifetimeHost& host, bool open) = 0;
  // What only this platform's hosts still send after destroying their
  // window, with its checks.
  virtual void sendAfterWindowGone(EditorLifetimeHost& host) = 0;
};

struct EditorLifetime {
  const char* name;  // a test's name
  unsigned platforms;
  void (*play)(EditorLifetimePlatform& platform);
};

void PrintTo(const EditorLifetime& lifetime, std::ostream* out);

// The lifetime scenarios that run on the platform.
std::vector<EditorLifetime> editorLifetimesOn(EditorPlatform platform);
