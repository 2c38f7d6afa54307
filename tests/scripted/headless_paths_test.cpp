// Short paths made up by the headless platform for files that exist.
#include "platform/headless/testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

TEST(HeadlessPaths, ShortFormsOfExistingFiles) {
  fs::path dir = fs::temp_directory_path() / "short paths";
  // Made up front, because opening a stream for the nested file does not create its directory.
  fs::create_directories(dir / "Long Directory Name");
  struct Case {
    const char* name;
    const char* shortName;
  };
  // A name that already fits stays as it is. Otherwise spaces and inner dots go, six characters
  // are kept before ~1 and three after the last dot: "Long File Name.text" becomes LONGFI~1.TEX.
  // Directories in the path are shortened in the same way.
  const Case cases[] = {
      {"readme.txt", "readme.txt"},
      {"Long File Name.text", "LONGFI~1.TEX"},
      {"a.b.c", "AB~1.C"},
      {"noextension", "NOEXTE~1"},
      {"Long Directory Name/inner file.wav", "LONGDI~1/INNERF~1.WAV"},
  };
  for (const Case& c : cases) {
    fs::path file = dir / c.name;
    std::ofstream(file) << "x";
    char result[1024];
    DWORD n = GetShortPathNameA(file.string().c_str(), result, sizeof result);
    std::string expected = (fs::temp_directory_path() / "SHORTP~1").string() + "/" + c.shortName;
    // On success the returned length leaves out the terminating zero.
    EXPECT_EQ(n, expected.size()) << c.name;
    EXPECT_EQ(std::string(result), expected) << c.name;
    char again[1024] = "";
    GetShortPathNameA(result, again, sizeof again);
    EXPECT_EQ(std::string(again), expected) << "a short path names the same file";
  }
  char tiny[4];
  fs::path file = dir / "readme.txt";
  // With too small a buffer the call returns the size it needs, here more than 4; for a missing
  // file it returns 0.
  EXPECT_GT(GetShortPathNameA(file.string().c_str(), tiny, sizeof tiny), sizeof tiny);
  EXPECT_EQ(GetShortPathNameA((dir / "missing.txt").string().c_str(), tiny, sizeof tiny), 0u);
  fs::remove_all(dir);
}
