/*
 * Hands out the path in PLXHOST_FONT without checking that the file exists.
 */
#include "tools/plxhost/font_file.h"

std::string labelFontPath() { return PLXHOST_FONT; }
