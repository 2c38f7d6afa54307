// What the Linux plug-in's editor sends its X server at the host's idle:
// nothing when nothing changed, and one knob's change no more than the
// knob's and its value field's pixels. Counted in the bytes the thread
// writes, all of which, with the host's own loop not running, are the
// editor's connection's requests.
#include "editor/editor_layout.h"
#include "effect/parameters.h"
#include "tests/support/bytes_written.h"
#include "tests/x11/x11_editor_session.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace editorLayout;

// A request putting a rectangle's pixels: its 24 bytes and 4 a pixel (the
// editor's windows are 24 or 32 bits deep, 32 bits a pixel in an image).
long long putImageBytes(const Rect& r) { return 24 + 4LL * (r.right - r.left) * (r.bottom - r.top); }

TEST(X11EditorRedraw, AnIdleSendsOnlyWhatChanged) {
  X11EditorSession session;
  ASSERT_EQ(session.problem(), "");
  session.effect().setParameter(PARAM_SYNC, 0.0f);  // the Speed field shows hertz, no menu
  ASSERT_EQ(session.openEditor(), "");
  ASSERT_GE(bytesWrittenByThisThread(), 0) << "no count of the bytes written here";

  const auto bytesOfIdles = [&](int idles) {
    const long long before = bytesWrittenByThisThread();
    for (int i = 0; i < idles; ++i) session.effect().editorIdle();
    return bytesWrittenByThisThread() - before;
  };
  EXPECT_EQ(bytesOfIdles(50), 0) << "idles with nothing changed sent something";

  struct Case {
    float speed;
  } const cases[] = {{0.7f}, {0.2f}, {0.9f}};
  // Both rectangles, and the round trip that checks the requests for errors.
  const long long most = putImageBytes(speedKnob.rect) + putImageBytes(speedField.rect) + 8;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Speed " << c.speed);
    session.effect().setParameter(PARAM_SPEED, c.speed);
    const long long sent = bytesOfIdles(1);
    EXPECT_GT(sent, 0) << "the knob's change was not sent";
    EXPECT_LE(sent, most);
    EXPECT_EQ(bytesOfIdles(10), 0) << "the change was sent again";
  }
}

}  // namespace
