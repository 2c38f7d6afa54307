// Texts the plug-in chooses (its names, units and value texts) as plxhost
// prints them: a control character among them would be a command to the
// terminal, not a letter of the name.
#pragma once

#include <string>

// Control characters (those below a space, DEL, and the C1 controls as
// UTF-8 writes them) as \xHH; everything else as it is.
std::string printableText(const std::string& text);
