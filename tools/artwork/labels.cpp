/*
 * Loads the three typefaces and paints lettering that is centred on a column and sits on a
 * baseline row.
 */
#include "tools/artwork/artwork.h"
#include "tools/artwork/palette.h"

Fonts::Fonts(const std::string& directory)
    : bold(directory + "/LiberationSans-Bold.ttf"),
      regular(directory + "/LiberationSans-Regular.ttf"),
      narrowBold(directory + "/LiberationSansNarrow-Bold.ttf") {}

void paintLabel(Raster& r, const Typeface& face, const std::string& text, float centreX, int baseline,
                float capHeight, int tracking, Colour colour) {
  TextMask mask = face.render(text, face.scaleForCapHeight(capHeight), tracking, 1.3f);
  int x = centredX(mask, centreX);
  // The shadow goes one row lower and must come first, so that the lettering covers it.
  paintText(r, mask, x, baseline + 1, palette::shadow, 0.55f);
  paintText(r, mask, x, baseline, colour);
}
