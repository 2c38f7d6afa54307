// Text of the headless platform, which draws from the faces it carries
// rather than from the machine's fonts: "Arial" in the two weights the
// editor uses, and every other face or style as the carried face of its
// weight, so that no text of the editor goes missing.
#include "tests/support/memory_surface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Request {
  const char* face;
  LONG weight;
  BYTE italic;
  BYTE pitch;
};

const Request arial{"Arial", FW_NORMAL, 0, VARIABLE_PITCH | FF_SWISS};
const Request arialBold{"Arial", FW_BOLD, 0, VARIABLE_PITCH | FF_SWISS};

HFONT fontOf(const Request& r) {
  LOGFONTA description;
  std::memset(&description, 0, sizeof description);
  description.lfHeight = -12;
  description.lfWeight = r.weight;
  description.lfItalic = r.italic;
  description.lfPitchAndFamily = r.pitch;
  std::strncpy(description.lfFaceName, r.face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&description);
}

struct Drawn {
  std::vector<COLORREF> pixels;
  int ink = 0;    // pixels the text changed
  int width = 0;  // as DT_CALCRECT measures it
};

Drawn draw(const Request& r, const char* text) {
  MemorySurface surface(120, 24, RGB(255, 255, 255));
  HFONT font = fontOf(r);
  HGDIOBJ previous = SelectObject(surface.dc, font);
  SetTextColor(surface.dc, RGB(0, 0, 0));
  SetBkMode(surface.dc, TRANSPARENT);
  Drawn drawn;
  RECT measured{0, 0, 0, 0};
  DrawTextA(surface.dc, text, -1, &measured, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  drawn.width = measured.right - measured.left;
  RECT box{0, 0, surface.width, surface.height};
  DrawTextA(surface.dc, text, -1, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  for (int y = 0; y < surface.height; ++y)
    for (int x = 0; x < surface.width; ++x) drawn.pixels.push_back(surface.at(x, y));
  drawn.ink = surface.width * surface.height - surface.count(RGB(255, 255, 255));
  SelectObject(surface.dc, previous);
  DeleteObject(font);
  return drawn;
}

}  // namespace

TEST(EmbeddedText, ArialDrawsInBothWeightsTheEditorUses) {
  Drawn regular = draw(arial, "Depth 100%");
  Drawn bold = draw(arialBold, "Depth 100%");
  EXPECT_GT(regular.ink, 40);
  EXPECT_GT(bold.ink, regular.ink);
  EXPECT_GT(bold.width, regular.width);
  EXPECT_GT(regular.width, 40);
}

TEST(EmbeddedText, FacesNotCarriedDrawAsTheCarriedFaceOfTheirWeight) {
  struct Case {
    Request request;
    Request drawnAs;
  } cases[] = {
      {{"Times New Roman", FW_NORMAL, 0, VARIABLE_PITCH | FF_ROMAN}, arial},
      {{"Courier New", FW_BOLD, 0, FIXED_PITCH | FF_MODERN}, arialBold},
      {{"Tahoma", FW_NORMAL, 0, FIXED_PITCH}, arial},
      {{"Arial", FW_NORMAL, 1, VARIABLE_PITCH | FF_SWISS}, arial},
      {{"Arial", FW_BOLD, 1, VARIABLE_PITCH | FF_SWISS}, arialBold},
      // Symbol maps letters to Greek, and leaves digits and signs alone.
      {{"Symbol", FW_NORMAL, 0, DEFAULT_PITCH | FF_DECORATIVE}, arial},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.request.face) + (c.request.weight == FW_BOLD ? " bold" : "") +
                 (c.request.italic ? " italic" : ""));
    Drawn drawn = draw(c.request, "12.5 1/4 %");
    Drawn expected = draw(c.drawnAs, "12.5 1/4 %");
    EXPECT_GT(drawn.ink, 40);
    EXPECT_EQ(drawn.width, expected.width);
    EXPECT_TRUE(drawn.pixels == expected.pixels);
  }
}
