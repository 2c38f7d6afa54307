// The user played through the system's own input, by the desktop's player
// of gestures; the effect's calls of the host's idle tell it when a
// control's loop runs, and let it move the pointer from inside one.
#include "tools/plxhost/editor/user_input.h"

#include "tools/desktop/gesture_player.h"

namespace {
class SystemInput : public GesturePlayer {
 public:
  SystemInput(HWND editorWindow, HostedEffect& effect)
      : GesturePlayer([&effect] { effect.editorIdle(); },
                      [&effect] { return effect.requestsSoFar(HOST_IDLE); }),
        effect(effect) {
    setEditorWindow(editorWindow);
    effect.whenIdle([this] { hostIdled(); });
  }
  ~SystemInput() override { effect.whenIdle(nullptr); }

  // A pointer left unsettled shows in the first gesture's own waits.
  void settlePointerInTheMiddle() {
    RECT client{};
    GetClientRect(editorWindow(), &client);
    std::string ignored;
    settlePointer(client.right / 2, client.bottom / 2, ignored);
  }

 private:
  HostedEffect& effect;
};
}  // namespace

std::unique_ptr<UserInput> createUserInput(HWND editorWindow, HostedEffect& effect) {
  std::unique_ptr<SystemInput> input(new SystemInput(editorWindow, effect));
  input->settlePointerInTheMiddle();
  return input;
}
