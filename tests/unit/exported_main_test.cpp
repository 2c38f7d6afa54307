// The built library as a host sees it: loaded by path, entered through its
// one export, read at the interface's offsets, and asked to process.
#include "host/request_codes.h"
#include "tests/support/plugin_under_test.h"
#include "tools/instance/effect_instance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {
int versionRequests = 0;
intptr_t testHost(EffectDescriptor*, int32_t code, int32_t, intptr_t, void*, float) {
  if (code == HOST_VERSION) {
    ++versionRequests;
    return 2400;
  }
  return 0;
}

template <typename T>
T fieldAt(const EffectDescriptor* d, size_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(d) + offset, sizeof value);
  return value;
}
}  // namespace

class ExportedMain : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(pluginUnderTestPath().empty()) << "TREMBIX_PLUGIN is not set";
    std::string error;
    library = openPluginUnderTest(error);
    ASSERT_TRUE(library) << error;
    ASSERT_NE(library->entry(), nullptr);
  }
  std::unique_ptr<PluginLibrary> library;
};

TEST_F(ExportedMain, OnlyMainIsExported) {
  for (const char* name : {"pluginMain", "createPluginInstance", "entryDispatch", "_main"})
    EXPECT_FALSE(library->exports(name)) << name;
}

TEST_F(ExportedMain, DescriptorAtItsOffsetsAndProcessing) {
  versionRequests = 0;
  EffectDescriptor* d = library->entry()(testHost);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(versionRequests, 1);
  // The record field by field as a host reads it, at the offsets of this
  // build's pointer size.
  struct Field {
    size_t offset;
    int32_t value;
  };
  struct Layout {
    std::vector<Field> integers;
    std::vector<size_t> zeroWords;  // pointer-sized: reserved1, reserved2, the host's own word
    size_t ioRatio, object, dispatch, process, setParameter, getParameter, processOverwrite, futureSpace;
  };
  const Layout pointers32 = {
      {{0, 0x506C7850},  // "PlxP"
       {20, 8}, {24, 8}, {28, 2}, {32, 2},
       {36, 0x19},  // editor, mono capable, overwriting processing
       {48, 0}, {52, 0}, {56, 0},
       {72, 0x54726532},  // "Tre2"
       {76, 1}},
      {40, 44, 68}, 60, 64, 4, 8, 12, 16, 80, 84};
  const Layout pointers64 = {
      {{0, 0x506C7850}, {40, 8}, {44, 8}, {48, 2}, {52, 2}, {56, 0x19},
       {80, 0}, {84, 0}, {88, 0}, {112, 0x54726532}, {116, 1}},
      {64, 72, 104}, 92, 96, 8, 16, 24, 32, 120, 128};
  ASSERT_TRUE(sizeof(void*) == 4 || sizeof(void*) == 8);
  const Layout& layout = sizeof(void*) == 4 ? pointers32 : pointers64;
  for (const Field& f : layout.integers) EXPECT_EQ(fieldAt<int32_t>(d, f.offset), f.value) << "offset " << f.offset;
  for (size_t offset : layout.zeroWords) EXPECT_EQ(fieldAt<intptr_t>(d, offset), 0) << "offset " << offset;
  EXPECT_EQ(fieldAt<float>(d, layout.ioRatio), 1.0f);
  // The record lies inside the object it points back to.
  uintptr_t object = fieldAt<uintptr_t>(d, layout.object);
  uintptr_t record = reinterpret_cast<uintptr_t>(d);
  EXPECT_TRUE(object != 0 && record >= object && record - object < 256) << "effect object at " << object;
  std::vector<unsigned char> zeros(60, 0);
  EXPECT_EQ(std::memcmp(reinterpret_cast<unsigned char*>(d) + layout.futureSpace, zeros.data(), 60), 0);
  // The entries answer when called through the addresses at their offsets.
  auto dispatch = fieldAt<DispatchFunction>(d, layout.dispatch);
  EXPECT_EQ(dispatch(d, REQ_IDENTIFY, 0, 0, nullptr, 0.0f), 0x4E764566);  // "NvEf"
  fieldAt<SetParameterFunction>(d, layout.setParameter)(d, 1, 0.375f);
  EXPECT_EQ(fieldAt<GetParameterFunction>(d, layout.getParameter)(d, 1), 0.375f);
  fieldAt<SetParameterFunction>(d, layout.setParameter)(d, 1, 1.0f);
  // The five entries are the library's own code.
  const void* entries[] = {reinterpret_cast<void*>(d->dispatchFn), reinterpret_cast<void*>(d->processFn),
                           reinterpret_cast<void*>(d->setParameterFn), reinterpret_cast<void*>(d->getParameterFn),
                           reinterpret_cast<void*>(d->processOverwriteFn)};
  for (const void* entry : entries) EXPECT_TRUE(library->contains(entry)) << entry;
  EXPECT_FALSE(library->contains(reinterpret_cast<void*>(&testHost)));
  EXPECT_EQ(d->magic, 0x506C7850);
  EXPECT_EQ(d->effectId, 0x54726532);
  // From here on as a host asks it.
  EffectInstance effect(d);
  EXPECT_EQ(effect.dispatch(REQ_GET_INTERFACE_VERSION), 2200);
  EXPECT_EQ(effect.text(REQ_GET_PROGRAM_NAME), "Bar Ramp Up");
  EXPECT_EQ(effect.getParameter(0), 0.5f);

  // Program 4 runs free in stereo; the host gives no time information.
  effect.setProgram(4);
  effect.setSampleRate(48000.0f);
  effect.setBlockSize(256);
  effect.setActive(true);
  std::vector<float> inL(256, 0.5f), inR(256, 0.5f), outL(256, 0.0f), outR(256, 0.0f);
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  fieldAt<ProcessFunction>(d, layout.processOverwrite)(d, in, out, 256);
  EXPECT_FLOAT_EQ(outL[0], 1.0f);   // the cosine's top: twice the input
  EXPECT_FLOAT_EQ(outR[0], 0.5f);   // a quarter cycle on
  double energy = 0;
  for (size_t k = 0; k < 256; ++k) {
    ASSERT_TRUE(std::isfinite(outL[k]) && std::isfinite(outR[k]));
    energy += outL[k] * outL[k];
  }
  EXPECT_GT(energy, 1.0);
  fieldAt<ProcessFunction>(d, layout.process)(d, in, out, 256);
  EXPECT_EQ(effect.close(), 1);
}

#ifdef _WIN32
// The version a user sees in the library's properties is the project's.
TEST_F(ExportedMain, VersionResourceIsTheProjectVersion) {
  const std::string path = pluginUnderTestPath();
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, info.data()));
  VS_FIXEDFILEINFO* numbers = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&numbers), &length));
  char fromNumbers[32];
  std::snprintf(fromNumbers, sizeof fromNumbers, "%u.%u.%u", unsigned(HIWORD(numbers->dwFileVersionMS)),
                unsigned(LOWORD(numbers->dwFileVersionMS)), unsigned(HIWORD(numbers->dwFileVersionLS)));
  EXPECT_STREQ(fromNumbers, TREMBIX_VERSION);
  for (const char* key : {"FileVersion", "ProductVersion"}) {
    char* text = nullptr;
    std::string query = std::string("\\StringFileInfo\\040904b0\\") + key;
    ASSERT_TRUE(VerQueryValueA(info.data(), query.c_str(), reinterpret_cast<void**>(&text), &length)) << key;
    EXPECT_STREQ(text, TREMBIX_VERSION) << key;
  }
}
#endif

TEST_F(ExportedMain, RefusedByAHostWithoutVersion) {
  auto refusing = [](EffectDescriptor*, int32_t, int32_t, intptr_t, void*, float) -> intptr_t {
    return 0;
  };
  EXPECT_EQ(library->entry()(refusing), nullptr);
}
