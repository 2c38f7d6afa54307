// The real DLL's editor drawn by real GDI under Wine, compared with the
// headless platform's drawing of the same states (written by the native
// tests). Text is rasterised by different font engines, so the value fields
// and the splash line are compared loosely: each must show text where the
// reference does.
#include "editor/editor_layout.h"
#include "tests/support/editor_image_file.h"
#include "tests/support/editor_reference_states.h"
#include "tests/support/image_difference.h"
#include "tests/support/native_reference.h"
#include "tests/wine/editor_window_host.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// The value fields: depth, speed, input, output, mix.
const std::vector<Rect> fieldAreas = {editorLayout::depthField.rect, editorLayout::speedField.rect,
                                      editorLayout::inputField.rect, editorLayout::outputField.rect,
                                      editorLayout::mixField.rect};
const Rect& splashTextArea = editorLayout::splashTextLine;

std::string referencePath(const char* variable, const EditorReferenceState& state) {
  const char* directory = std::getenv(variable);
  return directory ? std::string(directory) + "/" + editorReferenceFileName(state) : "";
}
}  // namespace

TEST(EditorPictures, MatchTheHeadlessDrawingOfTheSameStates) {
  for (const EditorReferenceState& state : editorReferenceStates()) {
    if (state.splashShown) continue;  // reached by a click: the input tests compare it
    SCOPED_TRACE(state.name);
    Raster reference(0, 0);
    const std::string path = referencePath("TREMBIX_EDITOR_REFERENCE_DIR", state);
    if (!referenceExists(path)) TREMBIX_SKIP_WITHOUT_REFERENCE("reference picture at " + path);
    ASSERT_TRUE(readEditorImage(path, reference)) << "the reference picture at " << path << " is malformed";

    EditorWindowHost editor;
    ASSERT_EQ(editor.openEditor(), "");
    applyHostChanges(editor, state);
    editor.settle();
    Raster mine = editor.capture();
    if (const char* out = std::getenv("TREMBIX_EDITOR_CAPTURE_OUT"))
      writeEditorImage(std::string(out) + "/wine_" + editorReferenceFileName(state), mine);

    ImageDifference outsideText = differenceOf(mine, reference, fieldAreas);
    EXPECT_EQ(outsideText.count, 0u) << outsideText.describe();
    ASSERT_TRUE(outsideText.sameSize);

    for (const Rect& field : fieldAreas) {
      Rect a = inkBounds(mine, field), b = inkBounds(reference, field);
      SCOPED_TRACE(testing::Message() << "text of the field at " << field.left << "," << field.top
                                      << ": here " << a.left << ".." << a.right << " x " << a.top << ".."
                                      << a.bottom << ", there " << b.left << ".." << b.right << " x "
                                      << b.top << ".." << b.bottom);
      ASSERT_LT(b.left, b.right) << "the reference shows no text";
      ASSERT_LT(a.left, a.right) << "no text shown";
      // Centred on the same place and about as wide, give or take what
      // another rasteriser makes of the same font.
      EXPECT_LE(std::abs((a.left + a.right) - (b.left + b.right)), 4);
      EXPECT_LE(std::abs((a.top + a.bottom) - (b.top + b.bottom)), 4);
      EXPECT_LE(std::abs((a.right - a.left) - (b.right - b.left)), 2 + (b.right - b.left) / 4);
    }
  }
}
