// The real DLL on real Win32 with a host playing automation: its audio
// thread sets every parameter, switches programs and reads texts and names
// between blocks at full speed, while the user-interface thread opens,
// idles and closes the editor again and again. Nothing may crash, and once
// the automation stops an idle shows what opening the editor shows.
#include "effect/parameters.h"
#include "host/request_codes.h"
#include "tests/support/automation_thread.h"
#include "tests/support/image_difference.h"
#include "tests/wine/editor_window_host.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr int editorCycles = 200;
}  // namespace

TEST(AudioThreadAutomation, TheEditorComesAndGoesWhileTheAudioThreadAutomates) {
  EditorWindowHost editor;
  ASSERT_EQ(editor.problem(), "");
  editor.setActive(true);
  const std::string longName(70, 'n');
  {
    AutomationThread audio(editor.descriptor(), true);  // the test host takes requests from any thread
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
