// The real DLL's editor over its life in a host's window on real Win32:
// the lifetime scenarios, with what only Win32 tells of an editor left
// behind: this thread's windows, the process's GDI and USER objects, and
// the frame's window class, registered while a frame lives.
#include "host/four_char_code.h"
#include "host/request_codes.h"
#include "tests/support/editor_lifetimes.h"
#include "tests/wine/editor_window_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {
bool classRegistered(const EditorWindowHost& editor) {
  WNDCLASSA wc;
  HMODULE plugin = GetModuleHandleA("Trembix2.dll");
  return !editor.frameClassName.empty() && GetClassInfoA(plugin, editor.frameClassName.c_str(), &wc);
}

class Win32Lifetimes : public EditorLifetimePlatform {
 public:
  std::unique_ptr<EditorLifetimeHost> newHost(int place) override {
    return std::make_unique<WineEditor>(place == 0 ? POINT{200, 150} : POINT{600, 150});
  }
  int openCloseCycles() const override { return 40; }
  std::string held() override {
    const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    std::string text = "windows of this thread " + std::to_string(threadWindows());
    if (gdi == 0 && user == 0) {
      if (!saidUncounted) std::printf("GetGuiResources answers 0 here: GDI and USER objects are not counted\n");
      saidUncounted = true;
      return text;
    }
    return text + ", GDI objects " + std::to_string(gdi) + ", USER objects " + std::to_string(user);
  }
  void expectOpen(EditorLifetimeHost& host, bool open) override {
    const WineEditor& wine = static_cast<WineEditor&>(host);
    EXPECT_EQ(IsWindow(wine.openedFrame) != FALSE, open) << "whether the editor's window exists";
    EXPECT_EQ(classRegistered(wine.editor), open) << "whether the frame's window class is registered";
  }
  void sendAfterWindowGone(EditorLifetimeHost& host) override {
    // The wheel as Windows hosts send it, over no editor.
    SetCursorPos(300, 300);
    WineEditor& wine = static_cast<WineEditor&>(host);
    EXPECT_EQ(wine.editor.dispatch(REQ_VENDOR_SPECIFIC, fourCharCode("nvHo"), fourCharCode("Whee"), nullptr, 1.0f),
              0);
  }

 private:
  bool saidUncounted = false;
};

class Win32EditorLifetime : public ::testing::TestWithParam<EditorLifetime> {};

TEST_P(Win32EditorLifetime, Scenario) {
  Win32Lifetimes platform;
  GetParam().play(platform);
}

INSTANTIATE_TEST_SUITE_P(Editor, Win32EditorLifetime, ::testing::ValuesIn(editorLifetimesOn(OnWine)),
                         [](const testing::TestParamInfo<EditorLifetime>& info) { return info.param.name; });
}  // namespace
