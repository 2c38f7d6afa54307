// File names of the headless platform, which makes up a short (8.3) name
// for every long one and accepts either form. Never included by plug-in code.
#pragma once

#include <string>

namespace headless {
// The short form of one name (no separators).
std::string shortNameOf(const std::string& name);
// The path with every name that does not exist as written, but is the
// short form of an entry of its directory, replaced by that entry's name.
std::string longPathOf(const std::string& path);
}  // namespace headless
