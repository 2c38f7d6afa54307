// The Linux plug-in's editor in a real X11 window shows the pictures the
// headless platform draws of the same states (written by the native tests'
// editor_reference_images_test), read back from the screen, to the pixel:
// the library and the headless tests draw their text from the same carried
// faces.
#include "editor/editor_layout.h"
#include "tests/support/editor_image_file.h"
#include "tests/support/editor_reference_states.h"
#include "tests/support/native_reference.h"
#include "tests/x11/x11_editor_session.h"
#include "tools/image/png_encoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {
using namespace editorLayout;

std::string referencePath(const EditorReferenceState& state) {
  const char* directory = std::getenv("TREMBIX_EDITOR_REFERENCE_DIR");
  return directory ? std::string(directory) + "/" + editorReferenceFileName(state) : "";
}

// Where the pictures looked at are kept, beside the references.
void keepPicture(const Raster& picture, const EditorReferenceState& state) {
  const char* directory = std::getenv("TREMBIX_EDITOR_CAPTURE_OUT");
  if (!directory) return;
  const std::vector<unsigned char> png = encodePng(picture);
  std::ofstream(std::string(directory) + "/x11_editor_" + state.name + ".png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}
}  // namespace

TEST(X11EditorPictures, MatchTheHeadlessDrawingOfTheSameStates) {
  for (const EditorReferenceState& state : editorReferenceStates()) {
    SCOPED_TRACE(state.name);
    const std::string path = referencePath(state);
    if (!referenceExists(path)) TREMBIX_SKIP_WITHOUT_REFERENCE("reference picture at " + path);
    Raster reference(0, 0);
    ASSERT_TRUE(readEditorImage(path, reference)) << "the reference picture at " << path
                                                  << " is malformed";

    X11EditorSession session;
    ASSERT_EQ(session.openEditor(), "");
    applyHostChanges(session.effect(), state);
    if (state.splashShown) {
      // The splash picture, shown by a click on the logo, covers the fields
      // and has a line of text of its own.
      ASSERT_EQ(session.play([](EditorUser& user) {
        return user.click(centreOf(splash.rect).x, centreOf(splash.rect).y);
      }),
                "");
    }
    const Raster mine = session.pictureMatching(reference, {});
    keepPicture(mine, state);
    const ImageDifference difference = differenceOf(mine, reference);
    ASSERT_TRUE(difference.sameSize) << "the window is " << mine.width() << " x "
                                     << mine.height();
    EXPECT_EQ(difference.count, 0u) << difference.describe();
  }
}
