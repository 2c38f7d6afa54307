// The stand-in's 0x00RRGGBB pixels in a true-colour visual's pixel values,
// whatever its masks and depth. The bits of the depth that no colour mask
// covers (the alpha of a 32-bit visual, as toolkits make for windows that
// may be composited) are set, so that a compositor shows the pixel opaque.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace x11 {

struct PixelFormat {
  unsigned long redMask = 0, greenMask = 0, blueMask = 0;
  unsigned long opaqueBits = 0;

  PixelFormat() = default;
  PixelFormat(const Visual* visual, int depth)
      : redMask(visual->red_mask), greenMask(visual->green_mask), blueMask(visual->blue_mask),
        opaqueBits(depthBits(depth) & ~(redMask | greenMask | blueMask)) {}

  unsigned long valueOf(uint32_t rgb) const {
    return channel((rgb >> 16) & 0xFF, redMask) | channel((rgb >> 8) & 0xFF, greenMask) |
           channel(rgb & 0xFF, blueMask) | opaqueBits;
  }

 private:
  // An 8-bit level widened or narrowed to the mask's bits, in its place.
  static unsigned long channel(uint32_t level, unsigned long mask) {
    int shift = 0, bits = 0;
    for (unsigned long m = mask; m && !(m & 1); m >>= 1) ++shift;
    for (unsigned long m = mask >> shift; m & 1; m >>= 1) ++bits;
    unsigned long v = bits >= 8 ? static_cast<unsigned long>(level) << (bits - 8)
                                : static_cast<unsigned long>(level) >> (8 - bits);
    return (v << shift) & mask;
  }
  static unsigned long depthBits(int depth) {
    if (depth <= 0) return 0;
    if (depth >= 32) return 0xFFFFFFFFul;
    return (1ul << depth) - 1;
  }
};

}  // namespace x11
