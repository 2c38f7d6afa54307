/*
 * Plays an editor's life from the host's side: opening, closing, losing the window or the effect
 * under it, and running beside a second instance. Each scenario gets its hosts from the platform
 * object it is handed, makes the shared checks itself and leaves the platform's own signs to
 * expectOpen and held. The table pairs each function with a test name and its platforms, and
 * editorLifetimesOn gives a suite the rows it can run.
 */
#include "tests/support/editor_lifetimes.h"

#include "editor/editor_layout.h"
#include "tests/support/image_difference.h"

#include <gtest/gtest.h>

namespace {
using namespace editorLayout;

const std::vector<std::string> nothingTold;
constexpr int rampUpButton = 2, triangleButton = 4;

// The user clicks a shape button, and the host must be told that shape
// alone. The fresh effect's shape is the rising ramp; the triangle makes
// WaveForm 1, the rising ramp 0.5.
void expectShapeChosen(EditorLifetimeHost& host, int button, const char* told) {
  // Earlier automation would otherwise still be in told(), which is compared as a whole below.
  host.forgetTold();
  const Point p = centreOf(shapeButtons[button].rect);
  std::string error;
  ASSERT_TRUE(host.user().click(p.x, p.y, 0, error)) << error;
  // Called for its waiting, not its picture: the host runs until the window is still, so the click
  // has taken effect before told() is read.
  host.settledPicture();
  EXPECT_EQ(host.told(), std::vector<std::string>{told});
}

void openedAndClosedManyTimes(EditorLifetimePlatform& platform) {
  std::unique_ptr<EditorLifetimeHost> host = platform.newHost();
  // Taken with the host already made and compared while it still lives, so a difference comes from
  // the openings and not from the host.
  const std::string before = platform.held();
  const int cycles = platform.openCloseCycles();
  for (int i = 0; i < cycles; ++i) {
    SCOPED_TRACE(testing::Message() << "opening " << i + 1);
    ASSERT_EQ(host->openEditor(), "");
    ASSERT_EQ(host->editorWindows(), 1);
    platform.expectOpen(*host, true);
    // Sync on and off moves the note menu in and out of the frame.
    host->setParameter(PARAM_SYNC, i % 2 ? 1.0f : 0.0f);
    // The depth climbs with each opening, so every editor has a new value to draw: with 10 cycles
    // it goes 0, 0.1, up to 0.9.
    host->setParameter(PARAM_DEPTH, static_cast<float>(i) / cycles);
    host->settledPicture();
    host->closeEditor();
    ASSERT_EQ(host->editorWindows(), 0) << "the editor's window outlived close";
    platform.expectOpen(*host, false);
  }
  // Still the user's after all that.
  ASSERT_EQ(host->openEditor(), "");
  expectShapeChosen(*host, triangleButton, "automate 0 1.0000");
  host->closeEditor();
  EXPECT_EQ(platform.held(), before);
}

void hostDestroyingItsWindowFirst(EditorLifetimePlatform& platform) {
  {
    // The inner scope destroys this host before the next one is made, so the last check runs
    // without the first host around.
    std::unique_ptr<EditorLifetimeHost> host = platform.newHost();
    ASSERT_EQ(host->openEditor(), "");
    host->destroyWindow();
    EXPECT_EQ(host->editorWindows(), 0);
    // Everything a host may still send must be harmless now, and nothing
    // may end the host.
    host->setParameter(PARAM_DEPTH, 0.25f);
    EXPECT_EQ(host->parameter(PARAM_DEPTH), 0.25f);
    host->runFor(300);
    platform.sendAfterWindowGone(*host);
    host->closeEditor();
    // The editor is closed after its window has gone, and an idle follows with no editor left;
    // both must be survived before the effect is closed.
    host->sendIdle();
    platform.expectOpen(*host, false);
    EXPECT_EQ(host->closeEffect(), 1);
  }
  // The library still opens editors afterwards.
  std::unique_ptr<EditorLifetimeHost> next = platform.newHost();
  ASSERT_EQ(next->openEditor(), "");
  expectShapeChosen(*next, triangleButton, "automate 0 1.0000");
}

void closingTheEffectWithTheEditorOpen(EditorLifetimePlatform& platform) {
  std::unique_ptr<EditorLifetimeHost> host = platform.newHost();
  ASSERT_EQ(host->openEditor(), "");
  platform.expectOpen(*host, true);
  EXPECT_EQ(host->closeEffect(), 1);
  EXPECT_EQ(host->editorWindows(), 0) << "the editor's window outlives its effect";
  platform.expectOpen(*host, false);
  EXPECT_TRUE(host->hostWindowAnswers()) << "the host's window without the editor";
}

void openedAgainInAnotherWindow(EditorLifetimePlatform& platform) {
  std::unique_ptr<EditorLifetimeHost> host = platform.newHost();
  ASSERT_EQ(host->openEditor(), "");
  ASSERT_EQ(host->openInAnotherWindow(), "");
  EXPECT_EQ(host->editorWindows(), 0);
  // The first window must have lost the editor and the second must hold exactly one, though
  // closeEditor was not called in between.
  EXPECT_EQ(host->editorWindows(true), 1);
  host->closeEditor();
  EXPECT_EQ(host->editorWindows(true), 0);
}

void twoInstancesTakeTheirOwnInput(EditorLifetimePlatform& platform) {
  std::unique_ptr<EditorLifetimeHost> first = platform.newHost(0), second = platform.newHost(1);
  ASSERT_EQ(first->openEditor(), "");
  ASSERT_EQ(second->openEditor(), "");
  const Raster secondBefore = second->settledPicture();
  second->forgetTold();

  // The second host keeps running its loop while the first has the user.
  expectShapeChosen(*first, triangleButton, "automate 0 1.0000");
  // Clears what the first host heard of its own click, so the later check on it covers only the
  // click in the second editor.
  first->forgetTold();
  second->runFor(200);
  EXPECT_EQ(second->told(), nothingTold);
  EXPECT_EQ(second->parameter(PARAM_WAVEFORM), 0.5f);
  const ImageDifference untouched = differenceOf(second->settledPicture(), secondBefore);
  EXPECT_EQ(untouched.count, 0u) << untouched.describe();

  expectShapeChosen(*second, triangleButton, "automate 0 1.0000");
  EXPECT_EQ(first->told(), nothingTold);

  // Closing one leaves the other working.
  first->closeEditor();
  // The second effect stands at the triangle, 1.0, from its click above, so the rising ramp is a
  // real change and is told as 0.5.
  expectShapeChosen(*second, rampUpButton, "automate 0 0.5000");
}

const std::vector<EditorLifetime>& lifetimes() {
  static const std::vector<EditorLifetime> table = {
      {"OpenedAndClosedManyTimesLeavesNothingBehind", OnBoth, openedAndClosedManyTimes},
      {"TheHostDestroyingItsWindowFirst", OnBoth, hostDestroyingItsWindowFirst},
      {"ClosingTheEffectWithTheEditorOpen", OnBoth, closingTheEffectWithTheEditorOpen},
      {"OpenedAgainInAnotherWindowMovesThere", OnBoth, openedAgainInAnotherWindow},
      {"TwoInstancesOpenAtOnceEachTakeTheirOwnInput", OnBoth, twoInstancesTakeTheirOwnInput},
  };
  return table;
}
}  // namespace

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EditorLifetime.
void PrintTo(const EditorLifetime& lifetime, std::ostream* out) { *out << lifetime.name; }

std::vector<EditorLifetime> editorLifetimesOn(EditorPlatform platform) { return rowsOn(lifetimes(), platform); }
