// A value entry's edit field in a real frame window: how it opens, and
// every way it closes — Enter, the loss of the keyboard focus, a press in
// the window, the frame letting go of its views — telling the listener once
// and only when the text changed.
#include "editor/editor_layout.h"
#include "tests/support/control_harness.h"
#include "widgets/canvas.h"
#include "widgets/value_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The editor's Depth field.
const Rect& fieldBounds = editorLayout::depthField.rect;
const int32_t fieldTag = editorLayout::depthField.tag;

// Every test gets a new harness and entry. The frame holds the entry once it is added, which is
// why the tests do not release it unless they took a reference of their own.
class EntryField : public ::testing::Test {
 protected:
  void SetUp() override {
    entry = h.add(new ValueEntry(fieldBounds, &h.listener, fieldTag, "100%", nullptr, 0));
    entry->setFont(6);
    entry->setFontColor(ColorWhite);
    // A colour of its own, so that the paint test can tell it from a default white field.
    entry->setBackColor(Color{0, 0, 128, 0});
    h.settle();
  }
  // What a left click on the entry does once it decides to edit.
  HWND open() {
    // The frame records the entry as its focus view first; expectClosed later checks that closing
    // clears this again.
    h.frame->setFocusView(entry);
    entry->onFocusGained(nullptr);
    return entry->getEditWindow();
  }
  static std::string textOf(HWND window) {
    char buffer[256];
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
  }
  std::string entryText() const {
    char buffer[256];
    entry->getText(buffer);
    return buffer;
  }
  // The closed field's handle serves only as a value here. All traces must be gone together: the
  // window, the entry's handle to it, the frame's focus view and the brush.
  void expectClosed(HWND edit) {
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(entry->getEditWindow(), nullptr);
    EXPECT_EQ(h.frame->getFocusView(), nullptr);
    EXPECT_EQ(entry->getEditBrush(), nullptr);
  }

  ControlHarness h;
  ValueEntry* entry = nullptr;
};

}  // namespace

TEST_F(EntryField, OpensOverTheEntryWithTheWholeTextSelectedAndTheFocus) {
  HWND edit = open();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetParent(edit), h.window());
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(textOf(edit), "100%");
  // Start values that match neither expected number, so a message that fills in nothing fails the
  // checks.
  DWORD start = 9, end = 9;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 4u);
  // One pixel wider and higher than the entry, at its place in the window.
  RECT frameRect, editRect;
  GetWindowRect(h.window(), &frameRect);
  GetWindowRect(edit, &editRect);
  // Both rectangles are in screen coordinates. Subtracting the frame's corner gives window
  // coordinates, which holds as long as the frame window has no border or caption.
  EXPECT_EQ(editRect.left - frameRect.left, fieldBounds.left);
  EXPECT_EQ(editRect.top - frameRect.top, fieldBounds.top);
  EXPECT_EQ(editRect.right - editRect.left, fieldBounds.width() + 1);
  EXPECT_EQ(editRect.bottom - editRect.top, fieldBounds.height() + 1);
  EXPECT_NE(SendMessageA(edit, WM_GETFONT, 0, 0), 0);
  // The left margin is in the low word and the right in the high word, so zero covers both.
  EXPECT_EQ(SendMessageA(edit, EM_GETMARGINS, 0, 0), 0);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_WNDPROC)), ValueEntry::editFieldProc);
  EXPECT_EQ(h.frame->getFocusView(), entry);
  // Closes the field, so that none is open when the harness goes.
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
}

TEST_F(EntryField, TheFieldIsAlignedLikeTheText) {
  struct Case {
    int32_t align;
    DWORD style;
  };
  const Case cases[] = {{AlignLeft, ES_LEFT}, {AlignRight, ES_RIGHT}, {AlignCenter, ES_CENTER}, {7, ES_CENTER}};
  for (const Case& c : cases) {
    entry->setTextAlign(c.align);
    HWND edit = open();
    // ES_LEFT is zero and cannot be tested as a bit. Masking with the other two styles leaves 0
    // for left; the unknown alignment 7 must come out centred.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(edit, GWL_STYLE)) & (ES_CENTER | ES_RIGHT), c.style)
        << c.align;
    EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & ES_AUTOHSCROLL);
    // The next round needs a new field, because the alignment is read from the style it was
    // created with.
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
  }
}

TEST_F(EntryField, EveryWayOfClosingTakesTheTextAndTellsTheListenerOnlyOfAChange) {
  enum Closing { Enter, FocusElsewhere, PressInTheWindow, FrameLetsGo };
  struct Case {
    const char* what;
    const char* typed;  // null: the text is left as it opened
    Closing closing;
    const char* shown;
    bool told;
  } cases[] = {
      {"Enter on the text as it opened", nullptr, Enter, "100%", false},
      {"Enter", "42", Enter, "42", true},
      {"the focus going elsewhere", "150", FocusElsewhere, "150", true},
      {"a press anywhere in the window", "abc", PressInTheWindow, "abc", true},
      // Last: the entry leaves the frame.
      {"the frame letting go of its views", "7", FrameLetsGo, "7", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.listener.changes.clear();
    HWND edit = open();
    if (c.typed) SetWindowTextA(edit, c.typed);
    entry->setDirty(true);
    switch (c.closing) {
      case Enter: SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 1); break;
      case FocusElsewhere: SetFocus(h.hostWindow.get()); break;
      case PressInTheWindow: SendMessageA(h.window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 10)); break;
      case FrameLetsGo:
        entry->retain();  // kept past the frame's release
        h.frame->removeAllViews(true);
        break;
    }
    expectClosed(edit);
    EXPECT_EQ(entryText(), c.shown);
    ASSERT_EQ(h.listener.changes.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(h.listener.changes[0].tag, fieldTag);
    }
    if (c.closing == Enter) {
      EXPECT_FALSE(entry->isDirty()) << "Enter redraws the entry at once";
    }
    if (c.closing == FrameLetsGo) entry->release();
  }
}

TEST_F(EntryField, TheFieldIsPaintedInTheEntrysColours) {
  HWND edit = open();
  // Paints now instead of waiting for a message loop; the brush and the pixel below depend on it.
  UpdateWindow(edit);
  EXPECT_NE(entry->getEditBrush(), nullptr);
  HDC dc = GetDC(edit);
  EXPECT_EQ(GetPixel(dc, 28, 10) & 0xFFFFFF, RGB(0, 0, 128));
  // Given back while the field's window still exists.
  ReleaseDC(edit, dc);
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
  expectClosed(edit);
}
