// The system "EDIT" control and the keyboard focus, as the value entry uses
// them: text, selection, font, margins, typing, subclassing, focus
// messages and the colour request to the parent.
#include "platform/win32.h"
#include "tests/support/test_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the parent window was asked while an edit field painted, and the brush it answers with. The
// test owns the brush; the window procedure just lends it out.
struct ParentLog {
  std::vector<UINT> messages;
  HDC colorDc = nullptr;
  HWND colorFrom = nullptr;
  HBRUSH brush = nullptr;
};
// A window procedure receives no test object, so it reaches the running test's log through this
// pointer, which is null between tests.
ParentLog* parentLog = nullptr;

LRESULT CALLBACK parentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The edit field sends this before it paints, with its device context in wParam and its own
  // handle in lParam. The colours set in that context apply to the text, the returned brush to the
  // area around it.
  if (message == WM_CTLCOLOREDIT && parentLog) {
    parentLog->messages.push_back(message);
    parentLog->colorDc = reinterpret_cast<HDC>(wParam);
    parentLog->colorFrom = reinterpret_cast<HWND>(lParam);
    SetTextColor(parentLog->colorDc, RGB(255, 255, 0));
    SetBkColor(parentLog->colorDc, RGB(0, 0, 128));
    return reinterpret_cast<LRESULT>(parentLog->brush);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// What a subclassing procedure saw before passing each message on.
std::vector<UINT>* subclassLog = nullptr;
// The procedure that was in place before, to which the messages are passed on.
WNDPROC subclassed = nullptr;
LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (subclassLog) subclassLog->push_back(message);
  // The earlier procedure may be a handle instead of a plain address, so it goes through
  // CallWindowProcA and is not called directly.
  return CallWindowProcA(subclassed, window, message, wParam, lParam);
}

// One focus message. The other window is the one gaining the focus for WM_KILLFOCUS and the one
// losing it for WM_SETFOCUS.
struct FocusNote {
  HWND window;
  UINT message;
  HWND other;
};
std::vector<FocusNote>* focusLog = nullptr;
// One pointer serves both edit fields, since they are of the same window class and share its
// procedure.
WNDPROC focusPrevious = nullptr;
LRESULT CALLBACK focusProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_SETFOCUS || message == WM_KILLFOCUS) && focusLog)
    focusLog->push_back(FocusNote{window, message, reinterpret_cast<HWND>(wParam)});
  return CallWindowProcA(focusPrevious, window, message, wParam, lParam);
}

class EditControl : public ::testing::Test {
 protected:
  void SetUp() override {
    // The brush and the log come before the window, because its procedure uses both as soon as a
    // field asks for colours.
    log.brush = CreateSolidBrush(RGB(0, 0, 128));
    parentLog = &log;
    parentWindow = std::make_unique<TestWindow>("EditTestParent", parentProcedure,
                                                WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
    parent = parentWindow->get();
    ASSERT_NE(parent, nullptr);
  }
  void TearDown() override {
    // The window goes first, while its procedure can still reach the log and the brush; the brush
    // is deleted when nothing can ask for it any more.
    parentWindow.reset();
    parentLog = nullptr;
    DeleteObject(log.brush);
  }
  // The field is 60 by 16 pixels and a child of the parent, so that it sends its colour request
  // there.
  HWND makeEdit(const char* text, DWORD style = ES_LEFT) {
    return CreateWindowExA(0, "EDIT", text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | style, 10,
                           10, 60, 16, parent, nullptr, nullptr, nullptr);
  }
  static std::string textOf(HWND edit) {
    char buffer[256];
    GetWindowTextA(edit, buffer, sizeof buffer);
    return buffer;
  }
  static std::pair<DWORD, DWORD> selectionOf(HWND edit) {
    // No case expects 99, so a request that wrote nothing would be noticed.
    DWORD start = 99, end = 99;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }

  ParentLog log;
  std::unique_ptr<TestWindow> parentWindow;
  HWND parent = nullptr;
};

}  // namespace

TEST_F(EditControl, KeepsItsTextAndCutsItToTheBuffer) {
  HWND edit = makeEdit("12.5Hz");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(textOf(edit), "12.5Hz");
  EXPECT_EQ(GetWindowTextLengthA(edit), 6);
  char small[4] = "xxx";
  // Four bytes hold three characters and the terminator, so "12.5Hz" is cut to "12." and the
  // answer is 3.
  EXPECT_EQ(GetWindowTextA(edit, small, sizeof small), 3);
  EXPECT_STREQ(small, "12.");
  EXPECT_TRUE(SetWindowTextA(edit, "1/4 T"));
  EXPECT_EQ(textOf(edit), "1/4 T");
  DestroyWindow(edit);
}

TEST_F(EditControl, SelectionFollowsSetSel) {
  HWND edit = makeEdit("abcdef");
  struct Case {
    int start, end;
    DWORD expectedStart, expectedEnd;
  };
  // The rows share one field and run in order: the fourth leaves the caret at 6 because the third
  // ended there.
  const Case cases[] = {
      {0, -1, 0, 6},   // all of the text
      {4, 2, 2, 4},    // reversed ends are reported in order
      {1, 100, 1, 6},  // beyond the end: the end
      {-1, 0, 6, 6},   // deselects; the caret stays where the last one ended
      {3, 3, 3, 3},
  };
  for (const Case& c : cases) {
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(c.start), static_cast<LPARAM>(c.end));
    auto sel = selectionOf(edit);
    EXPECT_EQ(sel.first, c.expectedStart) << c.start << "," << c.end;
    EXPECT_EQ(sel.second, c.expectedEnd) << c.start << "," << c.end;
  }
  DestroyWindow(edit);
}

TEST_F(EditControl, TypedCharactersReplaceTheSelection) {
  HWND edit = makeEdit("100%");
  // With all four characters selected, the 4 replaces them and the 2 goes in behind it.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  for (char c : std::string("42")) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
  EXPECT_EQ(textOf(edit), "42");
  // Backspace takes effect as a character message, and removes the 2 before the caret.
  SendMessageA(edit, WM_CHAR, VK_BACK, 1);
  EXPECT_EQ(textOf(edit), "4");
  // Return makes no character in a single-line field, and its key press
  // leaves the text alone.
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
  SendMessageA(edit, WM_CHAR, '\r', 1);
  EXPECT_EQ(textOf(edit), "4");
  // An empty selection at 0 puts the caret in front, so the minus sign lands before the 4.
  SendMessageA(edit, EM_SETSEL, 0, 0);
  SendMessageA(edit, WM_CHAR, '-', 1);
  EXPECT_EQ(textOf(edit), "-4");
  DestroyWindow(edit);
}

TEST_F(EditControl, KeepsItsFontAndMargins) {
  HWND edit = makeEdit("");
  LOGFONTA description{};
  description.lfHeight = -9;
  description.lfWeight = FW_NORMAL;
  std::snprintf(description.lfFaceName, LF_FACESIZE, "%s", "Arial");
  HFONT font = CreateFontIndirectA(&description);
  SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)), font);
  // The left margin is in the low word and the right one in the high word, in the request and in
  // the answer.
  SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(3, 5));
  LRESULT margins = SendMessageA(edit, EM_GETMARGINS, 0, 0);
  EXPECT_EQ(LOWORD(margins), 3);
  EXPECT_EQ(HIWORD(margins), 5);
  // The 9 is passed for the right margin, but the flag names just the left one, so the right stays
  // at 5.
  SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN, MAKELONG(0, 9));
  margins = SendMessageA(edit, EM_GETMARGINS, 0, 0);
  EXPECT_EQ(LOWORD(margins), 0);
  EXPECT_EQ(HIWORD(margins), 5);  // only the margin named changes
  // The field does not own the font it was given, so it is destroyed first and the font deleted
  // after it.
  DestroyWindow(edit);
  DeleteObject(font);
}

TEST_F(EditControl, ASubclassSeesTheTextRequestsAndPassesThemOn) {
  HWND edit = makeEdit("75%");
  std::vector<UINT> seen;
  subclassLog = &seen;
  subclassed = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProcedure)));
  ASSERT_NE(subclassed, nullptr);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_WNDPROC)), subclassProcedure);
  EXPECT_EQ(textOf(edit), "75%");
  // Within one process GetWindowTextA asks the window by message, so the subclass must have seen
  // WM_GETTEXT.
  bool sawGetText = false;
  for (UINT m : seen) sawGetText = sawGetText || m == WM_GETTEXT;
  EXPECT_TRUE(sawGetText);
  SendMessageA(edit, WM_CHAR, '!', 1);
  EXPECT_EQ(textOf(edit), "!75%");  // the caret starts at the beginning
  // The log points at a local vector, and the field still gets messages while it is destroyed.
  subclassLog = nullptr;
  DestroyWindow(edit);
}

TEST_F(EditControl, FocusMovesWithKillAndSetMessages) {
  HWND first = makeEdit("a");
  HWND second = makeEdit("b");
  std::vector<FocusNote> notes;
  // The first field gets the focus before the procedures are exchanged and the log is set, so the
  // notes hold just the move to the second.
  SetFocus(first);
  ASSERT_EQ(GetFocus(), first);
  focusPrevious = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(first, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(focusProcedure)));
  SetWindowLongPtrA(second, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(focusProcedure));
  focusLog = &notes;
  // SetFocus answers with the window that had the focus. That window is told first, then the new
  // one, and each message names the other side.
  EXPECT_EQ(SetFocus(second), first);
  focusLog = nullptr;
  EXPECT_EQ(GetFocus(), second);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].window, first);
  EXPECT_EQ(notes[0].message, static_cast<UINT>(WM_KILLFOCUS));
  EXPECT_EQ(notes[0].other, second);
  EXPECT_EQ(notes[1].window, second);
  EXPECT_EQ(notes[1].message, static_cast<UINT>(WM_SETFOCUS));
  EXPECT_EQ(notes[1].other, first);
  SetFocus(parent);
  DestroyWindow(first);
  DestroyWindow(second);
}

TEST_F(EditControl, PaintingAsksTheParentForItsColours) {
  HWND edit = makeEdit("50%");
  // Colour requests from the field's creation must not count for the paint below.
  log.messages.clear();
  InvalidateRect(edit, nullptr, TRUE);
  // Sends the paint message straight to the window, so the log is filled on return without a
  // message loop.
  UpdateWindow(edit);
  ASSERT_FALSE(log.messages.empty());
  EXPECT_EQ(log.colorFrom, edit);
  EXPECT_NE(log.colorDc, nullptr);
  // The field's background is the parent's brush (away from the text,
  // which starts at the left).
  HDC dc = GetDC(edit);
  EXPECT_EQ(GetPixel(dc, 57, 8) & 0xFFFFFF, RGB(0, 0, 128));
  ReleaseDC(edit, dc);
  DestroyWindow(edit);
}
