// Text and files dragged onto the editor window and dropped: the effects
// shown during the drag, what the views under the pointer receive, shortcut
// resolution, and every piece of memory and every object given back.
#include "tests/support/headless_frame.h"
#include "tests/support/probe_view.h"
#include "widgets/file_drop_target.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Log = std::vector<std::string>;
using headless::DragPayload;

// Fixture with one drop-taking probe view in the frame. SetUp records how many global blocks live
// and how many frees have failed, and TearDown compares, so a test that only performs a drop still
// checks for leaks and double frees.
class FileDropTest : public HeadlessFrame {
 protected:
  void SetUp() override {
    HeadlessFrame::SetUp();
    taker = new ProbeView(Rect(0, 0, 320, 213), "T", &log);
    taker->takesDrops = true;
    frame->addView(taker);
    dir = fs::temp_directory_path() / "trembix drop test";
    // Clears what an interrupted run may have left, since a leftover file could change the short
    // names that the shortcut test expects.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Counted once the frame and its view exist, so that only blocks made by the test body can
    // change the result. TearDown compares before the base class takes the frame down, for the
    // same reason.
    globalsBefore = headless::liveGlobalCount();
    failedFreesBefore = headless::failedGlobalFreeCount();
    log.clear();
  }
  void TearDown() override {
    EXPECT_EQ(headless::liveGlobalCount(), globalsBefore) << "every dropped block is freed";
    EXPECT_EQ(headless::failedGlobalFreeCount(), failedFreesBefore);
    EXPECT_EQ(headless::liveComObjectCount(), 0);
    fs::remove_all(dir);
    HeadlessFrame::TearDown();
  }

  // The final true ends the drag with a drop; the effect test calls dragOver itself with false.
  // The default point 65,70 lies inside taker.
  headless::DragOutcome drop(const DragPayload& payload, DWORD keys = 0, int x = 65, int y = 70) {
    return headless::dragOver(frame->getWindow(), x, y, payload, keys, true);
  }
  // The file holds its own name as text, so one named like a shortcut is still no shortcut inside.
  // The temporary stream closes at the end of its statement, so the content is on disk before the
  // path is returned.
  std::string file(const std::string& name) {
    std::string path = (dir / name).string();
    std::ofstream(path) << name;
    return path;
  }
  // Saves a real link file through the shell's own objects. IPersistFile takes a wide path, hence
  // the conversion. Both interfaces must be released here, because TearDown expects no live COM
  // object.
  std::string shortcut(const std::string& name, const std::string& to) {
    std::string path = (dir / name).string();
    IShellLinkA* link = nullptr;
    CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                     reinterpret_cast<void**>(&link));
    IPersistFile* persist = nullptr;
    link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist));
    link->SetPath(to.c_str());
    WCHAR wide[2048];
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, 2048);
    EXPECT_EQ(persist->Save(wide, TRUE), S_OK);
    persist->Release();
    link->Release();
    return path;
  }
  std::string shortPathOf(const std::string& path) {
    // Starts as an empty string, so a failed call does not return uninitialised bytes.
    char result[1024] = "";
    GetShortPathNameA(path.c_str(), result, sizeof result);
    return result;
  }

  Log log;
  ProbeView* taker = nullptr;
  fs::path dir;
  int globalsBefore = 0;
  int failedFreesBefore = 0;
};

}  // namespace

TEST_F(FileDropTest, TheFrameRegistersATargetForItsWindowAndRevokesIt) {
  // The fixture's frame has a target registered already, so the counts are compared relative to
  // this one.
  int before = headless::registeredDropTargetCount();
  auto* second = new EditorFrame(Rect(0, 0, 10, 10), host, nullptr);
  EXPECT_NE(headless::registeredDropTarget(second->getWindow()), nullptr);
  EXPECT_EQ(headless::registeredDropTargetCount(), before + 1);
  delete second;
  EXPECT_EQ(headless::registeredDropTargetCount(), before);
}

TEST_F(FileDropTest, TheDragShowsMoveOrWithControlCopyForDataItTakes) {
  DragPayload both = headless::textPayload("t");
  both.hasFiles = true;
  both.files = {"/a"};
  struct Case {
    DragPayload payload;
    DWORD keys;
    DWORD effect;
  };
  // Once text or files are present, only the control key changes the effect: shift or the left
  // button still means move. A payload with neither gives no effect, even with control held.
  const Case cases[] = {
      {headless::textPayload("hello"), 0, DROPEFFECT_MOVE},
      {headless::textPayload("hello"), MK_CONTROL, DROPEFFECT_COPY},
      {headless::filesPayload({"/a", "/b"}), MK_LBUTTON, DROPEFFECT_MOVE},
      {headless::filesPayload({"/a"}), MK_LBUTTON | MK_CONTROL, DROPEFFECT_COPY},
      {both, MK_SHIFT, DROPEFFECT_MOVE},
      {DragPayload{}, 0, DROPEFFECT_NONE},
      {DragPayload{}, MK_CONTROL, DROPEFFECT_NONE},
  };
  for (const Case& c : cases) {
    headless::DragOutcome o = headless::dragOver(frame->getWindow(), 10, 10, c.payload, c.keys, false);
    ASSERT_TRUE(o.targetFound);
    EXPECT_EQ(o.enterEffect, c.effect) << c.keys;
    EXPECT_EQ(o.overEffect, c.effect) << c.keys;
    EXPECT_EQ(o.enterResult, S_OK);
    EXPECT_EQ(o.endResult, S_OK);
  }
  EXPECT_TRUE(log.empty()) << "dragging over delivers nothing";
}

TEST_F(FileDropTest, ThreeFilesArriveInOneCallAtThePointer) {
  std::vector<std::string> files = {file("one.wav"), file("two.txt"), file("three")};
  headless::DragOutcome o = drop(headless::filesPayload(files), 0, 65, 70);
  EXPECT_EQ(o.endResult, S_OK);
  // A single entry for three files shows they came in one call; the comparison of paths below also
  // fixes their order.
  EXPECT_EQ(log, (Log{"T drop 65,70"}));
  EXPECT_EQ(taker->dropKind, DropKindFiles);
  EXPECT_EQ(taker->dropCount, 3);
  EXPECT_EQ(taker->dropped, files);
}

TEST_F(FileDropTest, TextIsPreferredOverFilesAndCountedInBytesWithItsEnd) {
  DragPayload both = headless::textPayload("dropped words");
  both.hasFiles = true;
  both.files = {file("ignored.txt")};
  drop(both);
  EXPECT_EQ(taker->dropKind, DropKindText);
  // 13 characters plus the terminating zero.
  EXPECT_EQ(taker->dropCount, 14);
  EXPECT_EQ(taker->dropped, (std::vector<std::string>{"dropped words"}));
}

TEST_F(FileDropTest, MediaReleasedThroughTheDataObjectAreNotFreedTwice) {
  // Copied by value because the elements of the list are const and the flag has to be set on each.
  // A second free would show in TearDown as a failed free, a forgotten one as a changed live
  // count.
  for (DragPayload payload : {headless::textPayload("x"), headless::filesPayload({file("f")})}) {
    payload.releaseThroughDataObject = true;
    drop(payload);
    EXPECT_EQ(log.size(), 1u);
    log.clear();
  }
}

TEST_F(FileDropTest, ShortcutsArriveAsTheirTargetsShortPathAndOthersAsThemselves) {
  std::string target = file("The Target File.wave");
  std::string gone = file("Gone.txt");
  std::string upper = shortcut("To Target.LNK", target);
  std::string lower = shortcut("to target.lnk", target);
  std::string dangling = shortcut("dangling.lnk", gone);
  // Removed only after the link to it was saved, which leaves a link whose target is missing. It
  // is expected to arrive under its own path.
  fs::remove(gone);
  // The next two are real links whose names do not end in .lnk, and the third has the ending
  // without being a link. Both the ending and the content must fit before a path is replaced.
  std::string longer = shortcut("looks like a link.lnkx", target);
  std::string inner = shortcut("link.lnk.bak", target);
  std::string fake = file("not really.lnk");

  drop(headless::filesPayload({upper, lower, dangling, longer, inner, fake, target}));
  std::string resolved = shortPathOf(target);
  // If the short and long paths were equal, the comparison below could not tell a resolved link
  // from the target dropped directly, which keeps its long path.
  ASSERT_NE(resolved, target);
  EXPECT_EQ(resolved.substr(resolved.rfind('/') + 1), "THETAR~1.WAV");
  EXPECT_EQ(taker->dropped,
            (std::vector<std::string>{resolved, resolved, dangling, longer, inner, fake, target}));
}

TEST_F(FileDropTest, NothingIsAcceptedWhileAViewIsModalOrHasTheFocus) {
  // Lies away from the drop point 65,70, so taker is still the view under the pointer and only the
  // modal or focus state can stop the drop.
  ProbeView* other = new ProbeView(Rect(300, 200, 310, 210), "O", &log);
  frame->addView(other);
  for (int blocked = 0; blocked < 2; ++blocked) {
    if (blocked == 0) frame->setModalView(other);
    else frame->setFocusView(other);
    // Cleared after the state is set, so entries made by setting it do not count as a delivery.
    log.clear();
    headless::DragOutcome o = drop(headless::textPayload("x"));
    EXPECT_EQ(o.endResult, S_OK);
    EXPECT_TRUE(log.empty()) << blocked;
    // Undone before the next round, so that focus is tested without a modal view.
    if (blocked == 0) frame->setModalView(nullptr);
    else frame->setFocusView(nullptr);
  }
}

TEST_F(FileDropTest, ADropEndsTheDragSoTheNextOneStartsUndecided) {
  drop(headless::textPayload("x"));
  log.clear();
  auto* target = static_cast<FileDropTarget*>(headless::registeredDropTarget(frame->getWindow()));
  ASSERT_NE(target, nullptr);
  EXPECT_FALSE(target->isAcceptingData());
  // Starts with both bits set, so the expected DROPEFFECT_NONE must have been written by DragOver,
  // which is called here without a DragEnter before it.
  DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  EXPECT_EQ(target->DragOver(0, POINTL{1, 1}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));

  effect = DROPEFFECT_COPY;
  // A null data object is answered with S_OK and no effect, and the Drop that follows delivers
  // nothing.
  EXPECT_EQ(target->DragEnter(nullptr, 0, POINTL{1, 1}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(target->Drop(nullptr, 0, POINTL{1, 1}, &effect), S_OK);
  EXPECT_TRUE(log.empty());
}

TEST_F(FileDropTest, TheTargetAnswersForItsOwnInterfacesOnly) {
  IDropTarget* target = headless::registeredDropTarget(frame->getWindow());
  void* object = nullptr;
  EXPECT_EQ(target->QueryInterface(IID_IDropTarget, &object), S_OK);
  EXPECT_EQ(object, target);
  // A successful QueryInterface adds a reference, which is given back here.
  target->Release();
  EXPECT_EQ(target->QueryInterface(IID_IUnknown, &object), S_OK);
  EXPECT_EQ(object, target);
  target->Release();
  // Preset to a non-null value, so the null expected below must be written by the refusing call.
  object = target;
  EXPECT_EQ(target->QueryInterface(IID_IDataObject, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}
