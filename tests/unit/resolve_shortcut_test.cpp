// Shortcut files are replaced by their targets' paths; what is not a
// readable shortcut keeps its own path.
#include "platform/win32.h"
#include "widgets/resolve_shortcut.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class ResolveShortcut : public ::testing::Test {
 protected:
  void SetUp() override {
    OleInitialize(nullptr);
    dir = fs::temp_directory_path() / "trembix shortcut test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    target = (dir / "Target Of The Link.txt").string();
    std::ofstream(target) << "target";
  }
  void TearDown() override {
    fs::remove_all(dir);
    OleUninitialize();
  }

  // Saves a shortcut to target under the given file name, through the
  // system's own shell link object.
  std::string makeShortcut(const std::string& name, const std::string& to) {
    std::string path = (dir / name).string();
    IShellLinkA* link = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                               reinterpret_cast<void**>(&link)),
              S_OK);
    if (!link) return path;
    EXPECT_EQ(link->SetPath(to.c_str()), S_OK);
    IPersistFile* file = nullptr;
    EXPECT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
    if (file) {
      WCHAR wide[2048];
      MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, 2048);
      EXPECT_EQ(file->Save(wide, TRUE), S_OK);
      file->Release();
    }
    link->Release();
    return path;
  }

  std::string shortPathOf(const std::string& path) {
    char result[shortcutPathSize] = "";
    EXPECT_GT(GetShortPathNameA(path.c_str(), result, sizeof result), 0u);
    return result;
  }

  // Runs resolveShortcut on a full-size buffer holding path.
  std::string resolved(const std::string& path, bool& answer) {
    char buffer[shortcutPathSize];
    std::memset(buffer, 'x', sizeof buffer);
    std::strcpy(buffer, path.c_str());
    answer = resolveShortcut(buffer);
    return buffer;
  }

  fs::path dir;
  std::string target;
};

}  // namespace

// Some shells hand the long form back although the short one is asked for,
// so this compares the files named; the drop tests check the exact form.
TEST_F(ResolveShortcut, ShortcutsArriveAsTheirTargetsPath) {
  for (const char* name : {"Link To Target.LNK", "link.lnk", "Mixed.LnK"}) {
    std::string link = makeShortcut(name, target);
    bool answer = false;
    EXPECT_EQ(shortPathOf(resolved(link, answer)), shortPathOf(target)) << name;
    EXPECT_TRUE(answer) << name;
  }
}

TEST_F(ResolveShortcut, OtherFilesKeepTheirOwnPath) {
  std::string notALink = (dir / "plain text.lnk").string();
  std::ofstream(notALink) << "not a shortcut";
  const std::string paths[] = {
      makeShortcut("link.lnkx", target),       // another extension
      makeShortcut("link.lnk.txt", target),    // .lnk before the last dot only
      makeShortcut("no extension", target),
      notALink,                                // the extension, but no shortcut inside
      (dir / "missing.lnk").string(),          // no file at all
      target,
  };
  for (const std::string& path : paths) {
    bool answer = true;
    EXPECT_EQ(resolved(path, answer), path);
    EXPECT_FALSE(answer) << path;
  }
}
