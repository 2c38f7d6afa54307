// One thread processes audio while the user-interface thread changes
// parameters, switches programs and opens, idles and closes the editor; in
// the last test the audio thread plays automation too, as hosts do there.
// Built under ThreadSanitizer by its own preset, and in the ordinary build.
//
// The check: with Mix at 0 a block's output is (input + offset) times one
// gain, in * out, so each block shows the gain it was computed with. Every
// sample of a block must carry the same gain, and that gain must be one a
// single consistent reading of the values can give.
#include "editor/editor_layout.h"
#include "editor/modulator_editor.h"
#include "platform/headless/testing.h"
#include "tests/support/editor_readout.h"
#include "tests/support/plugin_fixture.h"
#include "widgets/editor_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr int32_t programs = 8;
constexpr float input = 0.25f;
constexpr float offset = 1.0e-7f;

// Input levels differ in the mantissa and output levels in the exponent, so
// the product names both factors: a gain taken from two programs (or from
// two different writes) is told apart from every consistent one.
float inputLevelOf(int i) { return 1.0f + static_cast<float>(i) / 8.0f; }
float outputLevelOf(int j) { return 1.0f / static_cast<float>(2 << j); }
float gainOf(float in, float out) {
  return static_cast<float>(1.0 * static_cast<double>(out) * static_cast<double>(in));
}

// The gain that produced a block, or 0 when no single gain produced every
// sample of it (whichever sign the alternating offset started with).
float gainOfBlock(const std::vector<float>& out, int32_t frames, const std::set<float>& gains) {
  for (float gain : gains) {
    for (float sign : {1.0f, -1.0f}) {
      bool all = true;
      float o = sign * offset;
      for (int32_t k = 0; k < frames && all; ++k, o = -o)
        all = out[static_cast<size_t>(k)] ==
              static_cast<float>(static_cast<double>(input + o) * static_cast<double>(gain));
      if (all) return gain;
    }
  }
  return 0.0f;
}

// A small deterministic generator, one per thread.
struct Steps {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  float unit() { return static_cast<float>(next() % 1001) / 1000.0f; }
};

struct AudioResult {
  long blocks = 0;
  long badBlocks = 0;
  std::string firstBad;
  std::set<float> seen;
  size_t longestName = 0;  // of the program names read
};

class ConcurrentEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    host = headless::createTopLevelWindow(400, 300);
    plugin.host.setTime(3.0, 120.0, TIME_TEMPO_VALID | TIME_POSITION_VALID);
    for (int32_t p = 0; p < programs; ++p) {
      plugin.setProgram(p);
      plugin.setParameter(PARAM_INPUT_LEVEL, inputLevelOf(p));
      plugin.setParameter(PARAM_OUTPUT_LEVEL, outputLevelOf(p));
      plugin.setParameter(PARAM_MIX_LEVEL, 0.0f);
    }
    plugin.setProgram(0);
    plugin.setActive(true);
  }
  void TearDown() override {
    plugin.close();
    DestroyWindow(host);
  }

  // Runs the user-interface work on this thread while another processes,
  // and answers what the audio thread saw. The audio thread's own work, if
  // any, runs before each block.
  AudioResult run(const std::set<float>& gains, int uiSteps,
                  const std::function<void(Steps&, int)>& uiStep,
                  const std::function<void(Steps&, AudioResult&)>& audioStep = nullptr) {
    std::atomic<bool> done{false};
    std::atomic<long> blocksDone{0};
    AudioResult result;
    EffectDescriptor* d = plugin.descriptor();
    std::thread audio([&] {
      Steps steps{12345u};
      std::vector<float> in(512, input), left(512), right(512);
      float* inputs[2] = {in.data(), in.data()};
      float* outputs[2] = {left.data(), right.data()};
      while (!done.load(std::memory_order_acquire)) {
        if (audioStep) audioStep(steps, result);
        int32_t frames = 1 + static_cast<int32_t>(steps.next() % 512);
        if (steps.next() % 2) {
          d->processOverwriteFn(d, inputs, outputs, frames);
        } else {
          std::fill(left.begin(), left.end(), 0.0f);
          std::fill(right.begin(), right.end(), 0.0f);
          d->processFn(d, inputs, outputs, frames);
        }
        ++result.blocks;
        blocksDone.store(result.blocks, std::memory_order_release);
        float gl = gainOfBlock(left, frames, gains), gr = gainOfBlock(right, frames, gains);
        if (gl == 0.0f || gl != gr) {
          if (result.badBlocks++ == 0)
            result.firstBad = "block " + std::to_string(result.blocks) + " of " +
                              std::to_string(frames) + ": first sample " + std::to_string(left[0]);
        } else {
          result.seen.insert(gl);
        }
      }
    });
    Steps steps{777u};
    for (int i = 0; i < uiSteps; ++i) {
      uiStep(steps, i);
      // Each step overlaps at least one block, however the threads are scheduled.
      const long seen = blocksDone.load(std::memory_order_acquire);
      while (blocksDone.load(std::memory_order_acquire) == seen) std::this_thread::yield();
    }
    done.store(true, std::memory_order_release);
    audio.join();
    return result;
  }

  // The editor's life, spread over the steps: open, idles with changes,
  // paint messages, close.
  void editorStep(int i) {
    switch (i % 6) {
      case 0: plugin.editorOpen(host); break;
      case 5: plugin.editorClose(); break;
      default: {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        plugin.editorIdle();
      }
    }
  }

  // A host playing automation on its audio thread: every parameter set
  // (the levels from their families, Mix at 0, the rest anywhere) through
  // the entry a host calls, now and then a program switch, and the values,
  // texts and names such a host reads there.
  void automate(Steps& s, AudioResult& result) {
    EffectDescriptor* d = plugin.descriptor();
    for (int w = 0; w < 4; ++w) {
      d->setParameterFn(d, PARAM_INPUT_LEVEL, inputLevelOf(static_cast<int>(s.next() % programs)));
      d->setParameterFn(d, PARAM_OUTPUT_LEVEL, outputLevelOf(static_cast<int>(s.next() % programs)));
      d->setParameterFn(d, PARAM_MIX_LEVEL, 0.0f);
      for (int32_t index : {PARAM_WAVEFORM, PARAM_DEPTH, PARAM_SYNC, PARAM_SPEED, PARAM_MONO_STEREO})
        d->setParameterFn(d, index, s.unit());
    }
    if (s.next() % 8 == 0) d->dispatchFn(d, REQ_SET_PROGRAM, 0, static_cast<intptr_t>(s.next() % programs), nullptr, 0.0f);
    char text[512];
    for (int32_t index = 0; index < modulatorParameterCount; ++index) {
      d->getParameterFn(d, index);
      d->dispatchFn(d, REQ_GET_PARAM_TEXT, index, 0, text, 0.0f);
    }
    d->dispatchFn(d, REQ_GET_PROGRAM, 0, 0, nullptr, 0.0f);
    d->dispatchFn(d, REQ_GET_PROGRAM_NAME, 0, 0, text, 0.0f);
    result.longestName = std::max(result.longestName, std::strlen(text));
    d->dispatchFn(d, REQ_GET_PROGRAM_NAME_AT, 0, static_cast<int32_t>(s.next() % programs), text, 0.0f);
    result.longestName = std::max(result.longestName, std::strlen(text));
  }

  // A click on a shape button of the open editor: the editor's own change,
  // shown at once and sent to the host (WaveForm changes nothing at Mix 0).
  void clickAShape(Steps& s) {
    auto* editor = static_cast<ModulatorEditor*>(plugin.effect()->getEditorPointer());
    if (!editor->getEditorFrame()) return;
    const Rect& r = editorLayout::shapeButtons[s.next() % shapeCount].rect;
    headless::pressMouse(editor->getEditorFrame()->getWindow(), r.left + 3, r.top + 3, MouseLeft);
  }

  // Values that change nothing at Mix 0, written into whichever program is current.
  void otherValues(Steps& s) {
    plugin.setParameter(PARAM_WAVEFORM, s.unit());
    plugin.setParameter(PARAM_DEPTH, s.unit());
    plugin.setParameter(PARAM_SYNC, s.unit());
    plugin.setParameter(PARAM_SPEED, s.unit());
    plugin.setParameter(PARAM_MONO_STEREO, s.unit());
    char text[512];
    plugin.dispatch(REQ_GET_PARAM_TEXT, static_cast<int32_t>(s.next() % 8), 0, text);
  }

  PluginInstance plugin;
  HWND host = nullptr;
};

constexpr int uiSteps = 600;
}  // namespace

TEST_F(ConcurrentEditing, ProgramSwitchesGiveOneProgramsValuesPerBlock) {
  std::set<float> gains;
  for (int p = 0; p < programs; ++p) gains.insert(gainOf(inputLevelOf(p), outputLevelOf(p)));
  AudioResult r = run(gains, uiSteps, [this](Steps& s, int i) {
    plugin.setProgram(static_cast<intptr_t>(s.next() % programs));
    otherValues(s);
    editorStep(i);
  });
  EXPECT_EQ(r.badBlocks, 0) << r.firstBad;
  EXPECT_GE(r.blocks, uiSteps);
  EXPECT_GE(r.seen.size(), 4u);  // the switches reached the audio thread
}

TEST_F(ConcurrentEditing, LevelWritesAreReadWholeAndOncePerBlock) {
  // Levels written one at a time: a block may combine the input level of
  // one write with the output level of another, but never a part of a
  // value, and never two values of one parameter in one block.
  std::set<float> gains;
  for (int i = 0; i < programs; ++i)
    for (int j = 0; j < programs; ++j) gains.insert(gainOf(inputLevelOf(i), outputLevelOf(j)));
  AudioResult r = run(gains, uiSteps, [this](Steps& s, int i) {
    if (s.next() % 4 == 0) plugin.setProgram(static_cast<intptr_t>(s.next() % programs));
    for (int w = 0; w < 20; ++w) {
      plugin.setParameter(PARAM_INPUT_LEVEL, inputLevelOf(static_cast<int>(s.next() % programs)));
      plugin.setParameter(PARAM_OUTPUT_LEVEL, outputLevelOf(static_cast<int>(s.next() % programs)));
    }
    otherValues(s);
    editorStep(i);
  });
  EXPECT_EQ(r.badBlocks, 0) << r.firstBad;
  EXPECT_GE(r.blocks, uiSteps);
  EXPECT_GE(r.seen.size(), 4u);
}

TEST_F(ConcurrentEditing, AutomationOnTheAudioThreadWhileTheEditorComesAndGoes) {
  // The editor opens, idles and closes hundreds of times while the audio
  // thread sets every parameter and switches programs between its blocks;
  // the user-interface thread sets parameters, renames programs and clicks
  // too. Blocks still read whole values, names read stay within their
  // length, and once automation stops an idle shows what opening would.
  std::set<float> gains;
  for (int i = 0; i < programs; ++i)
    for (int j = 0; j < programs; ++j) gains.insert(gainOf(inputLevelOf(i), outputLevelOf(j)));
  const std::string longName(70, 'n');
  const int steps = 6 * 200 + 3;  // ends on an idle, with the editor open
  AudioResult r = run(
      gains, steps,
      [&](Steps& s, int i) {
        plugin.setParameter(PARAM_OUTPUT_LEVEL, outputLevelOf(static_cast<int>(s.next() % programs)));
        otherValues(s);
        plugin.dispatch(REQ_SET_PROGRAM_NAME, 0, 0, const_cast<char*>(i % 2 ? longName.c_str() : "Init"));
        if (i % 6 == 2) clickAShape(s);
        editorStep(i);
      },
      [this](Steps& s, AudioResult& result) { automate(s, result); });
  EXPECT_EQ(r.badBlocks, 0) << r.firstBad;
  EXPECT_GE(r.blocks, steps);
  EXPECT_LE(r.longestName, static_cast<size_t>(ModulatorEffect::programNameLimit));
  EXPECT_GT(plugin.host.countOf(HOST_AUTOMATE), 0);  // the clicks reached the host

  plugin.editorIdle();
  const std::string idled = editorReadout(*plugin.effect());
  plugin.editorClose();
  ASSERT_EQ(plugin.editorOpen(host), 1);
  EXPECT_EQ(idled, editorReadout(*plugin.effect()));
}
