// The embedding every window system shares, over a real window played
// here: a control's loop ends whatever becomes of its input, a field loses
// the focus with the keyboard, and the real window goes with the editor.
#include "platform/headless/embedded_windows.h"
#include "platform/headless/testing.h"
#include "platform/headless/window_tree.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

using headless::InputEvent;
using headless::InputState;

// The script a test writes and the traces it reads back. It lives outside the window that plays
// it, so closed can still be read once that window is gone.
struct Played {
  std::deque<std::vector<InputEvent>> batches;  // what each look at the window system finds
  bool showing = true;
  bool viewable = true;
  bool liveAnswers = false;  // the window system tells the buttons when asked
  InputState live;
  bool loseKeyboard = false;
  bool keyboardHeld = false;
  bool closed = false;
};

class PlayedWindow : public headless::RealWindow {
 public:
  PlayedWindow(Played& played, int width, int height)
      : played(played), top(headless::createStandInTopLevel(width, height)) {}
  ~PlayedWindow() override {
    played.closed = true;
    DestroyWindow(top);
  }
  HWND standIn() const override { return top; }
  bool showing() const override { return played.showing; }
  bool viewable() const override { return played.viewable; }
  bool takeEvents(std::vector<InputEvent>& input) override {
    // With no batch left, input stays as the caller passed it, and an empty batch is a look that
    // finds nothing.
    if (!played.batches.empty()) {
      input = played.batches.front();
      played.batches.pop_front();
    }
    // The loss is reported by one look only; later looks answer false until a test sets it again.
    const bool lost = played.loseKeyboard;
    played.loseKeyboard = false;
    return lost;
  }
  void showChanges() override {}
  // When the window system does not answer, state is left untouched and the caller learns so from
  // the result.
  bool queryInput(InputState& state) override {
    if (played.liveAnswers) state = played.live;
    return played.liveAnswers;
  }
  void defineCursor(int) override {}
  void takeKeyboard() override { played.keyboardHeld = true; }
  void giveKeyboardBack() override { played.keyboardHeld = false; }
  bool trackMenu(const std::vector<headless::MenuItem>&, UINT, int, int, UINT_PTR&) override { return false; }

 private:
  Played& played;
  HWND top;
};

class PlayedWindows : public headless::EmbeddedWindows {
 public:
  // As a member of the derived class this is destroyed before the base part, so a window still
  // open at that point would refer to a dead script. TearDown calls libraryEnding ahead of that.
  Played played;

 protected:
  std::unique_ptr<headless::RealWindow> open(HWND, int width, int height) override {
    return std::make_unique<PlayedWindow>(played, width, height);
  }
};

// A control that follows the left button until it is released, as the
// toolkit's drags do; passes counts its looks.
constexpr int mostPasses = 100;
int passes = 0;
// The count rises only after a look that finds the button down, so it reaches mostPasses only when
// the cap, not a release, stops the loop. Without the cap, a button that stays down would hang the
// test.
LRESULT CALLBACK dragging(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    passes = 0;
    while (GetAsyncKeyState(VK_LBUTTON) < 0 && ++passes < mostPasses) Sleep(2);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

InputEvent at(InputEvent::Kind kind, int x, int y, unsigned bits) {
  InputEvent e;
  e.kind = kind;
  e.state = InputState{x, y, bits};
  e.buttonMessage = WM_LBUTTONDOWN;
  return e;
}

class Embedded : public ::testing::Test {
 protected:
  // The embedder is set before any window is made, and the class is registered before the control
  // that uses it.
  void SetUp() override {
    headless::setEmbedder(&windows);
    WNDCLASSA c{};
    c.lpfnWndProc = dragging;
    c.lpszClassName = "EmbeddedWindowsTest";
    RegisterClassA(&c);
    // The number merely stands for a foreign window, and open ignores it. The control covers 10 to
    // 50 both ways, so the press at 20,20 falls on it.
    top = windows.adoptParent(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x2a00007)), 100, 60);
    control = CreateWindowExA(0, "EmbeddedWindowsTest", "", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, top,
                              nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    windows.libraryEnding();
    headless::setEmbedder(nullptr);
    // The input state belongs to the platform, not to the fixture, so a button left down by the
    // last case would carry over into later tests.
    headless::setInput(InputState{});
    UnregisterClassA("EmbeddedWindowsTest", nullptr);
  }

  PlayedWindows windows;
  HWND top = nullptr;
  HWND control = nullptr;
};

TEST_F(Embedded, AControlsLoopEndsWhateverBecomesOfItsInput) {
  struct Case {
    const char* what;
    void (*play)(Played&);
    // Whether the loop stops by itself; false means that it runs until the cap, with passes at
    // 100.
    bool ends;
  } const cases[] = {
      {"nothing comes and the button is still down", [](Played& p) { p.liveAnswers = true, p.live.bits = MouseLeft; },
       false},
      {"the release comes as an event",
       [](Played& p) { p.batches.push_back({at(InputEvent::StateOnly, 30, 30, 0)}); }, true},
      {"the release is seen only when the buttons are asked for",
       [](Played& p) { p.liveAnswers = true, p.live.bits = 0; }, true},
      {"the window is hidden", [](Played& p) { p.viewable = false; }, true},
      {"the window is gone", [](Played& p) { p.showing = false; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The open window refers to this same object, so assigning to it gives the window a fresh
    // script and undoes the hidden or gone window of an earlier case.
    windows.played = Played{};
    windows.played.batches.push_back({at(InputEvent::ButtonDown, 20, 20, MouseLeft)});
    // One look without news lies between the press and whatever the case adds, so the release of
    // the second case arrives as the third batch.
    windows.played.batches.push_back({});
    c.play(windows.played);
    // The control's loop runs inside this call, so the whole script has to be in place before it.
    windows.pump();
    EXPECT_GT(passes, 0) << "the press did not reach the control";
    EXPECT_EQ(passes < mostPasses, c.ends) << passes << " passes";
  }
}

TEST_F(Embedded, TheKeyboardFollowsTheFocusAndTheRealWindowTheEditor) {
  HWND field = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 10, control, nullptr, nullptr,
                               nullptr);
  // Focus on a field makes the embedding ask the real window for the keyboard, which the played
  // window notes in keyboardHeld.
  SetFocus(field);
  EXPECT_TRUE(windows.played.keyboardHeld);
  // Lost to the window system: no key will come, so the field gives up
  // the focus, and the keyboard is given back.
  windows.played.loseKeyboard = true;
  windows.pump();
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_FALSE(windows.played.keyboardHeld);

  DestroyWindow(control);
  EXPECT_TRUE(windows.played.closed) << "the top-level's last child went";
  EXPECT_FALSE(IsWindow(top));
}

}  // namespace
