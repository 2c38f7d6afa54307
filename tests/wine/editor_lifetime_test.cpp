// The real DLL's editor opened and closed by a host on real Win32: nothing
// may be left behind, and the effect may be closed with the editor open or
// after the host has destroyed the window the editor lives in.
#include "host/four_char_code.h"
#include "host/request_codes.h"
#include "tests/wine/editor_window_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {
// The LPARAM carries a pointer to the caller's int, and answering TRUE keeps the enumeration going
// to its end.
BOOL CALLBACK countWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// EnumChildWindows also descends into grandchildren, so a count of 1 means the frame is there and
// has no windows inside it. Given a null parent it would list top-level windows instead; the
// IsWindow test makes a null or destroyed handle count as 0.
int childWindows(HWND window) {
  int count = 0;
  if (IsWindow(window)) EnumChildWindows(window, countWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

// Counts the thread's windows that are not children, hidden ones included, which childWindows
// cannot see.
int threadWindows() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), countWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

// The lookup goes through the DLL's module, as window classes belong to the module that registered
// them. The name is the one openEditor stored; closeEditor leaves it in place, so the question can
// still be asked after closing.
bool classRegistered(const EditorWindowHost& editor) {
  WNDCLASSA wc;
  HMODULE plugin = GetModuleHandleA("Trembix2.dll");
  return !editor.frameClassName.empty() && GetClassInfoA(plugin, editor.frameClassName.c_str(), &wc);
}
}  // namespace

TEST(EditorLifetime, OpenedAndClosedManyTimesLeavesNothingBehind) {
  EditorWindowHost editor;
  ASSERT_EQ(editor.problem(), "");
  // Counted once the host window exists, so that window is in both the count before and the count
  // after.
  const int windowsBefore = threadWindows();
  const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const DWORD userBefore = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(testing::Message() << "opening " << i + 1);
    ASSERT_EQ(editor.openEditor(), "");
    ASSERT_EQ(childWindows(editor.hostWindow), 1);
    ASSERT_TRUE(classRegistered(editor));
    // Sync on and off moves the note menu in and out of the frame.
    editor.setParameter(2, i % 2 ? 1.0f : 0.0f);
    // A different value on each pass, from 0 up to 39/40 = 0.975.
    editor.setParameter(1, i / 40.0f);
    editor.settle();
    editor.closeEditor();
    // Messages still queued after the close are handled before anything is counted.
    editor.settle();
    ASSERT_EQ(childWindows(editor.hostWindow), 0);
    ASSERT_FALSE(classRegistered(editor)) << "the frame's window class outlives its last frame";
  }
  EXPECT_EQ(threadWindows(), windowsBefore);
  // With both counts at 0 the comparison below would pass whatever had leaked, so the test prints
  // a note instead.
  if (gdiBefore == 0 && userBefore == 0) {
    std::printf("GetGuiResources answers 0 here: GDI and USER objects are not counted\n");
  } else {
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdiBefore);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), userBefore);
  }
}

TEST(EditorLifetime, ClosingTheEffectWithTheEditorOpen) {
  EditorWindowHost editor;
  ASSERT_EQ(editor.openEditor(), "");
  // Copied because closeEffect clears frameWindow.
  HWND frame = editor.frameWindow;
  ASSERT_TRUE(IsWindow(frame));
  EXPECT_EQ(editor.closeEffect(), 1);
  EXPECT_FALSE(IsWindow(frame)) << "the editor's window outlives its effect";
  EXPECT_EQ(childWindows(editor.hostWindow), 0);
  EXPECT_FALSE(classRegistered(editor));
  EXPECT_TRUE(IsWindow(editor.hostWindow));
  // The host's window goes on working without the editor.
  InvalidateRect(editor.hostWindow, nullptr, TRUE);
  // The update region becomes empty once the host window has handled its paint message.
  EXPECT_TRUE(editor.pumpUntil([&] { return !GetUpdateRect(editor.hostWindow, nullptr, FALSE); }, 2000));
}

TEST(EditorLifetime, OpenedAgainInAnotherWindowMovesThere) {
  EditorWindowHost editor;
  ASSERT_EQ(editor.openEditor(), "");
  HWND first = editor.hostWindow;
  // The class was registered by the EditorWindowHost constructor, so this window has to be made
  // after it.
  HWND second = CreateWindowExA(0, "TrembixTestHostWindow", "second", WS_POPUP | WS_VISIBLE, 650, 150, 320,
                                213, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(second);
  // Goes straight to the effect with no close in between, so the host object's frameWindow still
  // names the first frame.
  EXPECT_EQ(editor.editorOpen(second), 1);
  editor.settle();
  EXPECT_EQ(childWindows(first), 0);
  EXPECT_EQ(childWindows(second), 1);
  editor.editorClose();
  EXPECT_EQ(childWindows(second), 0);
  DestroyWindow(second);
}

TEST(EditorLifetime, TheHostDestroyingItsWindowFirst) {
  EditorWindowHost editor;
  ASSERT_EQ(editor.openEditor(), "");
  HWND frame = editor.frameWindow;
  // Windows destroys child windows along with their parent, so the frame goes without the effect
  // having been asked to close its editor.
  DestroyWindow(editor.hostWindow);
  // Cleared so that the destructor does not destroy the window a second time.
  editor.hostWindow = nullptr;
  EXPECT_FALSE(IsWindow(frame));
  // Everything a host may still send must be harmless now.
  editor.setParameter(1, 0.5f);
  editor.editorIdle();
  SetCursorPos(300, 300);
  EXPECT_EQ(editor.dispatch(REQ_VENDOR_SPECIFIC, fourCharCode("nvHo"), fourCharCode("Whee"), nullptr, 1.0f), 0);
  editor.closeEditor();
  editor.editorIdle();
  EXPECT_EQ(editor.closeEffect(), 1);
}
