// The real DLL on real Win32 with a host playing automation: its audio
// thread sets every parameter, switches programs and reads texts and names
// between blocks at full speed, while the user-interface thread opens,
// idles and closes the editor again and again. Nothing may crash, and once
// the automation stops an idle shows what opening the editor shows.
#include "effect/parameters.h"
#include "host/request_codes.h"
#include "tests/support/image_difference.h"
#include "tests/wine/editor_window_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr int editorCycles = 200;

// The host's audio thread, until it is stopped.
class AutomationThread {
 public:
  explicit AutomationThread(EffectDescriptor* effect) : effect(effect), worker([this] { run(); }) {}
  ~AutomationThread() { stop(); }

  void stop() {
    done.store(true, std::memory_order_release);
    if (worker.joinable()) worker.join();
  }
  long roundsDone() const { return rounds.load(std::memory_order_acquire); }
  size_t longestName() const { return longest.load(std::memory_order_relaxed); }

 private:
  void run() {
    uint32_t state = 12345u;
    auto next = [&] {
      state = state * 1664525u + 1013904223u;
      return state >> 8;
    };
    std::vector<float> in(256, 0.25f), left(256), right(256);
    float* inputs[2] = {in.data(), in.data()};
    float* outputs[2] = {left.data(), right.data()};
    char text[512];
    while (!done.load(std::memory_order_acquire)) {
      for (int32_t index = 0; index < modulatorParameterCount; ++index)
        effect->setParameterFn(effect, index, static_cast<float>(next() % 1001) / 1000.0f);
      if (next() % 8 == 0)
        effect->dispatchFn(effect, REQ_SET_PROGRAM, 0, static_cast<intptr_t>(next() % modulatorProgramCount),
                           nullptr, 0.0f);
      for (int32_t index = 0; index < modulatorParameterCount; ++index) {
        effect->getParameterFn(effect, index);
        effect->dispatchFn(effect, REQ_GET_PARAM_TEXT, index, 0, text, 0.0f);
      }
      effect->dispatchFn(effect, REQ_GET_PROGRAM_NAME, 0, 0, text, 0.0f);
      keepLongest(text);
      effect->dispatchFn(effect, REQ_GET_PROGRAM_NAME_AT, static_cast<int32_t>(next() % modulatorProgramCount), 0,
                         text, 0.0f);
      keepLongest(text);
      effect->processOverwriteFn(effect, inputs, outputs, 1 + static_cast<int32_t>(next() % 256));
      rounds.fetch_add(1, std::memory_order_release);
    }
  }
  void keepLongest(const char* text) {
    const size_t length = std::strlen(text);
    if (length > longest.load(std::memory_order_relaxed)) longest.store(length, std::memory_order_relaxed);
  }

  EffectDescriptor* effect;
  std::atomic<bool> done{false};
  std::atomic<long> rounds{0};
  std::atomic<size_t> longest{0};
  std::thread worker;  // last: started once everything it uses is made
};
}  // namespace

TEST(AudioThreadAutomation, TheEditorComesAndGoesWhileTheAudioThreadAutomates) {
  EditorWindowHost editor;
  ASSERT_EQ(editor.problem(), "");
  editor.setActive(true);
  const std::string longName(70, 'n');
  {
    AutomationThread audio(editor.descriptor());
    for (int i = 0; i < editorCycles; ++i) {
      const std::string opened = editor.openEditor();
      if (!opened.empty()) {
        ADD_FAILURE() << "opening " << i + 1 << ": " << opened;
        break;
      }
      // The host's own calls on this thread meanwhile.
      editor.setParameter(PARAM_DEPTH, static_cast<float>(i % 10) / 10.0f);
      editor.dispatch(REQ_SET_PROGRAM_NAME, 0, 0, const_cast<char*>(i % 2 ? longName.c_str() : "Init"));
      // Some automation reaches each opened editor before it idles.
      const long seen = audio.roundsDone();
      EXPECT_TRUE(editor.pumpUntil([&] { return audio.roundsDone() > seen + 2; }, 2000)) << "the audio thread stalled";
      editor.settle();
      if (i + 1 < editorCycles) editor.closeEditor();
    }
    audio.stop();
    EXPECT_GT(audio.roundsDone(), editorCycles);
    EXPECT_LE(audio.longestName(), 64u);
  }
  // The editor is still open: an idle shows the last values automated.
  editor.settle();
  const Raster idled = editor.capture();
  editor.closeEditor();
  ASSERT_EQ(editor.openEditor(), "");
  const ImageDifference difference = differenceOf(idled, editor.capture());
  EXPECT_EQ(difference.count, 0u) << difference.describe();
  EXPECT_TRUE(difference.sameSize);
}
