// One scripted host session through the built library. The native build
// writes its output; the Windows build, run afterwards, must give the same
// bits (both compute in SSE2 without excess precision or contraction).
#include "host/request_codes.h"
#include "tests/support/native_reference.h"
#include "tests/support/plugin_under_test.h"
#include "tests/support/scripted_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
// Each call opens the library and creates an effect instance of its own, so a second rendering
// starts from a new instance. The instance is declared after the library and is therefore
// destroyed before it. A failure yields an empty vector, which the callers catch by its size.
std::vector<float> renderThroughLibrary() {
  std::string error;
  std::unique_ptr<PluginLibrary> library = openPluginUnderTest(error);
  // An ASSERT returns without a value and would not compile here, hence an EXPECT followed by a
  // plain return.
  EXPECT_TRUE(library) << error;
  if (!library) return {};
  EffectInstance effect(library->entry()(scriptedSessionHost));
  if (!effect.descriptor()) return {};
  return renderScriptedSession(effect);
}
}  // namespace

TEST(SessionRender, IsDeterministicAndFinite) {
  std::vector<float> first = renderThroughLibrary();
  // An empty rendering would pass the loop and the comparison below.
  ASSERT_GT(first.size(), 100000u);
  for (float v : first) ASSERT_TRUE(std::isfinite(v));
  std::vector<float> second = renderThroughLibrary();
  ASSERT_EQ(first.size(), second.size());
  // Compares bits, not values: 0.0f and -0.0f count as different.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);

  if (const char* path = std::getenv("TREMBIX_SESSION_OUT")) {
    // Binary mode, or Windows would write every 0x0A byte as two bytes.
    FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr) << path;
    EXPECT_EQ(std::fwrite(first.data(), sizeof(float), first.size(), f), first.size());
    std::fclose(f);
  }
}

TEST(SessionRender, MatchesTheOtherBuildBitForBit) {
  const char* path = std::getenv("TREMBIX_SESSION_REFERENCE");
  if (!path) GTEST_SKIP() << "no reference rendering for this build";
  FILE* f = std::fopen(path, "rb");
  if (!f) TREMBIX_SKIP_WITHOUT_REFERENCE(std::string("reference rendering at ") + path);
  std::vector<float> reference;
  float buffer[4096];
  // Counts whole floats, not bytes, so the last read may add fewer than 4096.
  size_t n;
  while ((n = std::fread(buffer, sizeof(float), 4096, f)) > 0) reference.insert(reference.end(), buffer, buffer + n);
  std::fclose(f);

  std::vector<float> mine = renderThroughLibrary();
  // Equal sizes keep the index below valid in both vectors.
  ASSERT_EQ(mine.size(), reference.size());
  // The size stands for "none yet": differences at 7 and 9 leave first at 7 and differing at 2.
  size_t differing = 0, first = mine.size();
  for (size_t i = 0; i < mine.size(); ++i)
    if (std::memcmp(&mine[i], &reference[i], sizeof(float)) != 0) {
      if (first == mine.size()) first = i;
      ++differing;
    }
  // The message is evaluated only on a failure, when first is a real index.
  EXPECT_EQ(differing, 0u) << "first difference at sample " << first << ": " << mine[first]
                           << " here, " << reference[first] << " in the reference";
}
