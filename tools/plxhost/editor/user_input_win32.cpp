// The user played through the system's own input, by the desktop's player
// of gestures; the effect's calls of the host's idle tell it when a
// control's loop runs, and let it move the pointer from inside one.
#include "tools/plxhost/editor/user_input.h"

#include "tools/desktop/gesture_player.h"

namespace {
class SystemInput : public UserInput {
 public:
  SystemInput(HWND editorWindow, HostedEffect& effect)
      : effect(effect),
        player([&effect] { effect.editorIdle(); },
               [&effect] { return effect.requestsSoFar(HOST_IDLE); }) {
    player.setEditorWindow(editorWindow);
    effect.whenIdle([this] { player.hostIdled(); });
  }
  ~SystemInput() override { effect.whenIdle(nullptr); }

  // A pointer left unsettled shows in the first gesture's own waits.
  void settlePointer() {
    RECT client{};
    GetClientRect(player.editorWindow(), &client);
    std::string ignored;
    player.settlePointer(client.right / 2, client.bottom / 2, ignored);
  }

  bool click(int x, int y, unsigned held, std::string& error) override {
    return player.click(x, y, held, error);
  }
  bool drag(int x, int y, int toX, int toY, unsigned held, std::string& error) override {
    return player.drag(x, y, toX, toY, held, error);
  }
  bool hold(int x, int y, unsigned held, std::string& error) override {
    return player.hold(x, y, held, error);
  }
  void letGo() override { player.letGo(); }
  bool type(const std::string& text, std::string& error) override { return player.type(text, error); }
  bool pressKey(int virtualKey, std::string& error) override { return player.pressKey(virtualKey, error); }
  void chooseMenuItem(int id) override { player.chooseMenuItem(id); }
  void dropMenuChoices() override { player.dropMenuChoices(); }
  std::vector<SeenMenu> takeOpenedMenus() override { return player.takeOpenedMenus(); }
  // The player waits out the time between gestures before the next press,
  // where it matters, rather than after every gesture.
  void pause() override {}

 private:
  HostedEffect& effect;
  GesturePlayer player;
};
}  // namespace

std::unique_ptr<UserInput> createUserInput(HWND editorWindow, HostedEffect& effect) {
  std::unique_ptr<SystemInput> input(new SystemInput(editorWindow, effect));
  input->settlePointer();
  return input;
}
