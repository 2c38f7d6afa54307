// Where pointers are 64 bits, what a test reaches lies above 4 GB: its
// stack, its heap blocks and the effect the library makes. A pointer that
// passes through a 32-bit integer anywhere then cannot come back right.
#include "host/request_codes.h"
#include "tests/support/plugin_under_test.h"
#include "tools/instance/effect_instance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {
intptr_t versionOnlyHost(EffectDescriptor*, int32_t code, int32_t, intptr_t, void*, float) {
  return code == HOST_VERSION ? 2400 : 0;
}

bool above4GB(const void* p) { return reinterpret_cast<uintptr_t>(p) >> 16 >> 16 != 0; }
}  // namespace

TEST(AddressSpace, EverythingATestReachesLiesAbove4GB) {
  if (sizeof(void*) < 8) GTEST_SKIP() << "pointers are 32 bits here";
  int onTheStack = 0;
  std::unique_ptr<int> fromNew(new int(0));
  std::unique_ptr<void, decltype(&std::free)> fromMalloc(std::malloc(16), &std::free);
  EXPECT_TRUE(above4GB(&onTheStack)) << &onTheStack;
  EXPECT_TRUE(above4GB(fromNew.get())) << fromNew.get();
  EXPECT_TRUE(above4GB(fromMalloc.get())) << fromMalloc.get();
#ifdef _WIN32
  void* fromTheProcessHeap = HeapAlloc(GetProcessHeap(), 0, 16);
  EXPECT_TRUE(above4GB(fromTheProcessHeap)) << fromTheProcessHeap;
  HeapFree(GetProcessHeap(), 0, fromTheProcessHeap);
#endif

  std::string error;
  std::unique_ptr<PluginLibrary> library = openPluginUnderTest(error);
  ASSERT_TRUE(library) << error;
  ASSERT_NE(library->entry(), nullptr);
  EffectInstance effect(library->entry()(versionOnlyHost));
  const EffectDescriptor* d = effect.descriptor();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(above4GB(d->effectObject)) << d->effectObject;
  EXPECT_TRUE(above4GB(reinterpret_cast<const void*>(d->dispatchFn)));
}
