// The colours of the artwork: a dark graphite panel lit from the top left,
// light grey lettering and one aqua accent for what is lit.
#pragma once

#include "tools/image/raster.h"

namespace palette {
constexpr Colour panelTop{64, 68, 75};
constexpr Colour panelBottom{42, 45, 51};
constexpr Colour highlight{140, 146, 156};
constexpr Colour shadow{8, 9, 11};
constexpr Colour well{22, 24, 27};
constexpr Colour label{206, 211, 218};
constexpr Colour dimLabel{128, 134, 143};
constexpr Colour accent{86, 214, 196};
constexpr Colour accentGlow{120, 240, 222};
constexpr Colour black{0, 0, 0};
}  // namespace palette
