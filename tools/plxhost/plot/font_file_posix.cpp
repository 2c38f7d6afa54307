/*
 * Hands out the path that PLXHOST_FONT holds at build time.
 */
#include "tools/plxhost/plot/font_file.h"

std::string labelFontPath() { return PLXHOST_FONT; }
