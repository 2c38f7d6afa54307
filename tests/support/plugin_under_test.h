// The built plug-in library the tests load as a host does: the one the
// build names in TREMBIX_PLUGIN, opened through plxhost's loader.
#pragma once

#include "tools/plxhost/loader/plugin_library.h"

#include <cstdlib>
#include <memory>
#include <string>

// Empty when the variable is not set.
inline std::string pluginUnderTestPath() {
  const char* path = std::getenv(pluginVariable);
  return path ? path : "";
}

// Null, with what went wrong in error, when it cannot be loaded or exports no main.
inline std::unique_ptr<PluginLibrary> openPluginUnderTest(std::string& error) {
  return PluginLibrary::open(pluginUnderTestPath(), error);
}
