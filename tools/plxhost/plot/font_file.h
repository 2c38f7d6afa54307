// Where the face of the plots' texts is read from: Liberation Sans, whose
// letters take the room Arial's do, or Arial itself where only it is at
// hand.
#pragma once

#include <string>

// The path of the font file, whether or not it is there.
std::string labelFontPath();
