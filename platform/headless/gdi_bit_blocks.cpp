// Bit-block transfers of the headless stand-in, with any ternary raster
// operation over pattern (the destination's brush), source and destination.
// Between a colour and a monochrome surface the pixels are converted as the
// system converts them: to monochrome, the source's background colour
// becomes white and every other colour black; from monochrome, white takes
// the destination's background colour and black its text colour.
#include "platform/headless/gdi_objects.h"
#include "platform/win32.h"

#include <algorithm>
#include <vector>

namespace headless {
namespace gdi {
namespace {

// Bit i of the operation code is the result for pattern bit (i >> 2), source
// bit (i >> 1) and destination bit (i & 1).
uint32_t applyRop(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t result = 0;
  for (int i = 0; i < 8; ++i)
    if (code & (1u << i)) result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return result & 0xFFFFFFu;
}

bool usesSource(uint8_t code) { return (((code >> 2) ^ code) & 0x33) != 0; }

}  // namespace
}  // namespace gdi
}  // namespace headless

using namespace headless::gdi;

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop) {
  DeviceContext* dst = findContext(destination);
  if (!dst) return FALSE;
  uint8_t code = static_cast<uint8_t>(rop >> 16);
  bool withSource = usesSource(code);
  DeviceContext* src = withSource ? findContext(source) : nullptr;
  if (withSource && !src) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;

  Surface to = surfaceOf(*dst);
  Surface from = src ? surfaceOf(*src) : Surface{};
  // The part of the block that lies inside the destination (and the source).
  int64_t left = std::max<int64_t>(0, -static_cast<int64_t>(x));
  int64_t top = std::max<int64_t>(0, -static_cast<int64_t>(y));
  int64_t right = std::min<int64_t>(width, static_cast<int64_t>(to.width) - x);
  int64_t bottom = std::min<int64_t>(height, static_cast<int64_t>(to.height) - y);
  if (withSource) {
    left = std::max<int64_t>(left, -static_cast<int64_t>(sourceX));
    top = std::max<int64_t>(top, -static_cast<int64_t>(sourceY));
    right = std::min<int64_t>(right, static_cast<int64_t>(from.width) - sourceX);
    bottom = std::min<int64_t>(bottom, static_cast<int64_t>(from.height) - sourceY);
  }
  if (!to.pixels || left >= right || top >= bottom) return TRUE;

  uint32_t pattern = 0;
  if (Brush* b = findBrush(dst->brush))
    if (b->description.lbStyle == BS_SOLID) pattern = pixelOf(b->description.lbColor);
  if (to.monochrome) pattern = toMonochrome(pattern);

  int w = static_cast<int>(right - left), h = static_cast<int>(bottom - top);
  // The source is read whole first, so a block may overlap itself.
  std::vector<uint32_t> block;
  if (withSource) {
    block.resize(static_cast<size_t>(w) * h);
    uint32_t key = pixelOf(src->bkColor);
    uint32_t onWhite = pixelOf(dst->bkColor), onBlack = pixelOf(dst->textColor);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        uint32_t s = from.at(static_cast<int>(sourceX + left + i), static_cast<int>(sourceY + top + j));
        if (to.monochrome && !from.monochrome) s = (s == key) ? 0xFFFFFFu : 0u;
        else if (!to.monochrome && from.monochrome) s = s ? onWhite : onBlack;
        block[static_cast<size_t>(j) * w + i] = s;
      }
  }
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int dx = static_cast<int>(x + left + i), dy = static_cast<int>(y + top + j);
      uint32_t s = withSource ? block[static_cast<size_t>(j) * w + i] : 0;
      to.put(dx, dy, applyRop(code, pattern, s, to.at(dx, dy)));
    }
  return TRUE;
}
