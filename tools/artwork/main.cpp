// Draws the editor's bitmaps and writes them as <number>.bmp into the
// directory given; with a second directory also writes PNG previews of the
// editor and the splash view. The output depends on nothing but the fonts, so
// every run writes the same bytes.
#include "editor/editor_layout.h"
#include "tools/artwork/artwork.h"
#include "tools/artwork/image_files.h"
#include "tools/artwork/preview.h"

#include <cstdio>
#include <string>

namespace {
bool save(const std::string& directory, int number, const Raster& picture) {
  std::string path = directory + "/" + std::to_string(number) + ".bmp";
  // The directory must exist already, since opening a stream creates none.
  if (writeBmp(path, picture)) return true;
  std::fprintf(stderr, "trembix-artwork: cannot write %s\n", path.c_str());
  return false;
}

bool savePreview(const std::string& directory, const std::string& name, const Raster& picture) {
  // Writes the picture at its own size and then four times as large; when the first fails the
  // second is not tried.
  bool ok = writePng(directory + "/" + name + ".png", picture) &&
            writePng(directory + "/" + name + "-x4.png", magnify(picture, 4));
  if (!ok) std::fprintf(stderr, "trembix-artwork: cannot write %s previews in %s\n", name.c_str(), directory.c_str());
  return ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: trembix-artwork BITMAP_DIR [PREVIEW_DIR]\n");
    // The exit code is 2 for wrong arguments, 1 for missing fonts or a failed write, and 0 on
    // success.
    return 2;
  }
  Fonts fonts(TREMBIX_FONT_DIR);
  if (!fonts.loaded()) {
    std::fprintf(stderr, "trembix-artwork: the Liberation fonts are missing from %s\n", TREMBIX_FONT_DIR);
    return 1;
  }
  // Values follow the member order of Pictures. The button pictures are made from p.background, so
  // they start as 1 x 1 rasters and are filled in once the struct holds the background.
  Pictures p{makeBackground(fonts), makeFaderTrack(), makeFaderHandle(), makeKnobDot(), Raster(1, 1), Raster(1, 1),
             makeSplash(fonts), {}};
  p.monoStereo = makeMonoStereoButton(fonts, p.background);
  p.sync = makeSyncButton(fonts, p.background);
  // Pushed in index order, because the save loop and composeEditor look up p.shapes by the shape's
  // index.
  for (int32_t s = 0; s < shapeCount; ++s) p.shapes.push_back(makeShapeButton(s, p.background));

  const std::string out = argv[1];
  using namespace editorLayout;
  // The chain stops at the first failure, which save has already reported, so one message appears
  // and later bitmaps are not written.
  bool ok = save(out, BITMAP_BACKGROUND, p.background) && save(out, BITMAP_FADER_TRACK, p.track) &&
            save(out, BITMAP_FADER_HANDLE, p.handle) && save(out, BITMAP_KNOB_DOT, p.dot) &&
            save(out, BITMAP_MONO_STEREO, p.monoStereo) && save(out, BITMAP_SYNC, p.sync) &&
            save(out, BITMAP_SPLASH, p.splash);
  for (int32_t s = 0; s < shapeCount && ok; ++s) ok = save(out, shapes[s].bitmap, p.shapes[s]);
  if (!ok) return 1;

  if (argc == 3) {
    const std::string previews = argv[2];
    // The order is shape, sync, stereo, speed, depth, levels, then the texts. Nothing derives the
    // texts from the numbers, so a changed value needs its text changed too: depth 0.63 goes with
    // "63%" in the second state.
    EditorState first{2, true, false, 0.0f, 1.0f, {1.0f, 1.0f, 1.0f}, "1/1", "100%", {"100%", "100%", "100%"}};
    EditorState second{0, false, true, 0.12f, 0.63f, {0.8f, 0.5f, 0.25f}, "6.0Hz", "63%", {"80%", "50%", "25%"}};
    EditorState third{4, true, true, 0.47f, 0.3f, {0.0f, 0.9f, 0.6f}, "1/4 T", "30%", {"0%", "90%", "60%"}};
    ok = savePreview(previews, "editor-program0", composeEditor(p, fonts, first)) &&
         savePreview(previews, "editor-free", composeEditor(p, fonts, second)) &&
         savePreview(previews, "editor-triangle", composeEditor(p, fonts, third)) &&
         savePreview(previews, "splash", composeSplash(p, fonts)) &&
         savePreview(previews, "background", p.background);
    if (!ok) return 1;
  }
  return 0;
}
