// The parts of a file's name that plxhost reads.
#pragma once

#include <string>

// The name after the last folder separator.
std::string fileName(const std::string& path);
// The extension of that name, with its dot, in lower case; empty when the
// name has none (a leading dot starts a name, not an extension).
std::string extensionOf(const std::string& path);
