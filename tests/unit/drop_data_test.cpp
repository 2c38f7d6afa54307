// The pieces of a drop as the system hands them over: global memory, the
// file list inside it, wide paths, and the registration of a drop target.
#include "platform/win32.h"
#include "tests/support/test_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds the block that a file drop carries: the header, the names one after another with their
// terminators, and one more zero. The caller owns the returned memory and frees it.
HGLOBAL fileList(const std::vector<std::string>& names) {
  std::vector<char> bytes(sizeof(DROPFILES), 0);
  DROPFILES header{};
  // The offset in bytes from the start of the block to the first name. The header's other fields
  // stay zero, which also marks the names as single-byte text.
  header.pFiles = sizeof(DROPFILES);
  std::memcpy(bytes.data(), &header, sizeof header);
  // The + 1 takes the terminator along: "x" adds two bytes, "C:\one.txt" eleven.
  for (const std::string& n : names) bytes.insert(bytes.end(), n.c_str(), n.c_str() + n.size() + 1);
  // An empty name ends the list; without it a reader would run on past the last name.
  bytes.push_back('\0');
  // Movable memory is known by a handle, so its address is valid just between the lock and the
  // unlock.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  void* p = GlobalLock(memory);
  std::memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(memory);
  return memory;
}

// A drop target that counts its references and does nothing else. It lives on the stack, so
// Release() must not delete it, and the count starts at 1 for the test's own hold.
class CountedTarget : public IDropTarget {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
      *object = this;
      // An interface pointer handed out carries a reference that its receiver has to release.
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL, DWORD*) override { return S_OK; }
  ULONG references = 1;
};

}  // namespace

TEST(DropData, GlobalMemoryKeepsItsSizeAndContent) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 6);
  ASSERT_NE(memory, nullptr);
  // The system may round a block up, so the size is a lower bound.
  EXPECT_GE(GlobalSize(memory), 6u);
  char* p = static_cast<char*>(GlobalLock(memory));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[5], 0);
  // Five letters and the terminator fill the six bytes exactly.
  std::memcpy(p, "hello", 6);
  GlobalUnlock(memory);
  EXPECT_STREQ(static_cast<char*>(GlobalLock(memory)), "hello");
  GlobalUnlock(memory);
  EXPECT_EQ(GlobalFree(memory), nullptr);
}

TEST(DropData, FileListNamesCountsAndTruncation) {
  HGLOBAL memory = fileList({"C:\\one.txt", "C:\\dir\\two.wav", "x"});
  HDROP drop = static_cast<HDROP>(memory);
  // This index asks for the number of files instead of a name.
  EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 3u);
  struct Case {
    UINT index;
    UINT size;
    UINT answer;
    const char* text;
  };
  const Case cases[] = {
      {0, 1024, 10, "C:\\one.txt"},
      {1, 1024, 14, "C:\\dir\\two.wav"},
      {2, 1024, 1, "x"},
      {1, 5, 4, "C:\\d"},  // cut to fit, still terminated
  };
  for (const Case& c : cases) {
    char name[1024];
    // The filling leaves no zero in the buffer, so the terminator that EXPECT_STREQ finds must
    // come from the call.
    std::memset(name, '#', sizeof name);
    // The answer leaves out the terminator: a size of 5 gives 4 characters.
    EXPECT_EQ(DragQueryFileA(drop, c.index, name, c.size), c.answer) << c.index;
    EXPECT_STREQ(name, c.text);
  }
  EXPECT_EQ(DragQueryFileA(drop, 1, nullptr, 0), 14u);  // the length needed
  char name[16] = "unchanged";
  // Three names have the indices 0 to 2, so 3 finds none and answers 0.
  EXPECT_EQ(DragQueryFileA(drop, 3, name, sizeof name), 0u);
  GlobalFree(memory);
}

TEST(DropData, WidePathsFromBytes) {
  WCHAR wide[8];
  // A length of -1 means up to and including the terminator: four characters make 5. With no
  // buffer the call just reports that size.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "C:\\a", -1, nullptr, 0), 5);
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "C:\\a", -1, wide, 8), 5);
  const WCHAR expected[] = {'C', ':', '\\', 'a', 0};
  EXPECT_EQ(std::memcmp(wide, expected, sizeof expected), 0);
  // Seven letters and a terminator need 8 places, and 4 are offered.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "toolong", -1, wide, 4), 0);  // does not fit
}

TEST(DropData, RegistrationHoldsAReferenceUntilRevoked) {
  TestWindow registered("DropRegistrationWindow", DefWindowProcA, WS_POPUP, 0, 0, 10, 10);
  ASSERT_TRUE(registered.isRegistered());
  HWND window = registered.get();
  CountedTarget target;
  // Registering a drop target needs OLE initialized on this thread; the call at the end balances
  // this one.
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
  ASSERT_EQ(RegisterDragDrop(window, &target), S_OK);
  // How many references the system takes is its own affair, but after the revocation the count
  // must be back at exactly 1.
  EXPECT_GT(target.references, 1u);
  EXPECT_EQ(RegisterDragDrop(window, &target), DRAGDROP_E_ALREADYREGISTERED);
  EXPECT_EQ(RevokeDragDrop(window), S_OK);
  EXPECT_EQ(target.references, 1u);
  EXPECT_EQ(RevokeDragDrop(window), DRAGDROP_E_NOTREGISTERED);
  OleUninitialize();
}
