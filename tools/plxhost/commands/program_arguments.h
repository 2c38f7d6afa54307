// The words of plxhost's command line, as UTF-8 text on every system, the
// program's name first.
#pragma once

#include <string>
#include <vector>

// On Windows from the wide-character command line, since the narrow one
// has lost every character outside the system's code page; a console is
// set to show UTF-8 text as plxhost writes it.
std::vector<std::string> programArguments(int argc, char** argv);
