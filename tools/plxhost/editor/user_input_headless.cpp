// The user played on the headless platform, which plxhost and the plug-in
// share: input states set and scripted for the controls' loops to read, and
// menu decisions taken in advance. Time is virtual.
#include "tools/plxhost/editor/user_input.h"

#include "platform/headless/testing.h"
#include "tools/plxhost/editor/editor_actions.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Longer than a double click takes.
constexpr uint32_t gestureGap = 1000;
// A drag moves the pointer by at most this many pixels a step, in at most
// dragStepLimit steps, then rests at the end for a few polls.
constexpr int dragStepLength = 4;
constexpr int dragStepLimit = 250;
constexpr int dragRestPolls = 3;

bool choosable(const headless::MenuItem& item) {
  return !item.text.empty() && !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

class HeadlessInput : public UserInput {
 public:
  explicit HeadlessInput(HWND editorWindow) : editorWindow(editorWindow) {
    headless::forgetOpenedMenus();
  }

  bool click(int x, int y, unsigned held, std::string&) override {
    headless::pressMouse(editorWindow, x, y, held);
    POINT at = headless::clientToScreen(editorWindow, x, y);
    headless::setInput({at.x, at.y, 0});
    return true;
  }

  bool drag(int x, int y, int toX, int toY, unsigned held, std::string&) override {
    const int dx = toX - x, dy = toY - y;
    const int longest = std::max(std::abs(dx), std::abs(dy));
    const int steps =
        std::clamp((longest + dragStepLength - 1) / dragStepLength, 1, dragStepLimit);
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
    // Ends what a press nothing tracked left of the script, and lets go of
    // the modifiers.
    headless::setInput({origin.x + toX, origin.y + toY, 0});
    return true;
  }

  bool hold(int x, int y, unsigned modifiers, std::string&) override {
    POINT at = headless::clientToScreen(editorWindow, x, y);
    headless::setInput({at.x, at.y, modifiers & modifierBits});
    return true;
  }

  void letGo() override { headless::setInputBits(0); }

  bool type(const std::string& text, std::string& error) override {
    if (headless::typeText(text.c_str())) return true;
    error = "no window has the keyboard focus";
    return false;
  }

  bool pressKey(int virtualKey, std::string& error) override {
    if (headless::pressKey(virtualKey)) return true;
    error = "no window has the keyboard focus";
    return false;
  }

  void chooseMenuItem(int id) override { headless::chooseMenuItem(static_cast<UINT_PTR>(id)); }
  void dropMenuChoices() override { headless::dropMenuDecisions(); }

  std::vector<SeenMenu> takeOpenedMenus() override {
    std::vector<SeenMenu> seen;
    for (const headless::OpenedMenu& menu : headless::openedMenus()) {
      SeenMenu m;
      for (const headless::MenuItem& item : menu.items)
        m.items.push_back({static_cast<int>(item.id), item.text, choosable(item)});
      seen.push_back(m);
    }
    headless::forgetOpenedMenus();
    return seen;
  }

  void pause() override { headless::advanceTicks(gestureGap); }

 private:
  HWND editorWindow;
};
}  // namespace

std::unique_ptr<UserInput> createUserInput(HWND editorWindow, HostedEffect&) {
  return std::unique_ptr<UserInput>(new HeadlessInput(editorWindow));
}
