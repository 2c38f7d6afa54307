// The Linux plug-in with a host playing automation, as the hosts whose
// crashes were traced do: their audio thread sets every parameter, switches
// programs and reads texts and names at full speed while the editor opens,
// idles and closes in the host's X11 window on the user-interface thread.
// Nothing may crash, and once the automation stops the idle shows what
// opening the editor shows.
#include "effect/parameters.h"
#include "tests/support/automation_thread.h"
#include "tests/x11/x11_editor_session.h"

#include <gtest/gtest.h>

#include <string>

TEST(X11EditorAutomation, TheEditorComesAndGoesWhileTheAudioThreadAutomates) {
  constexpr int editorCycles = 60;
  X11EditorSession session;
  ASSERT_EQ(session.problem(), "");
  {
    // No blocks: this host's record of requests is its own thread's.
    AutomationThread audio(session.effect().descriptor(), false);
    for (int i = 0; i < editorCycles; ++i) {
      // Opened straight: under automation the picture never settles.
      if (session.host().openEditor() != 1 || session.host().editorWindowCount() != 1) {
        ADD_FAILURE() << "opening " << i + 1 << " made no editor";
        break;
      }
      session.effect().setParameter(PARAM_DEPTH, static_cast<float>(i % 10) / 10.0f);
      session.host().runFor(3 * X11EditorHost::idlePeriodMs);
      if (i + 1 < editorCycles) session.host().closeEditor();
    }
    audio.stop();
    EXPECT_GT(audio.roundsDone(), editorCycles);
  }
  const Raster idled = session.settledPicture();
  session.host().closeEditor();
  ASSERT_EQ(session.openEditor(), "");
  const ImageDifference difference = differenceOf(idled, session.settledPicture());
  EXPECT_EQ(difference.count, 0u) << difference.describe();
}
