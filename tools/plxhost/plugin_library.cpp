/*
 * Finds the plug-in file by asking three sources in turn: the requested path, the environment
 * variable, then the folder of the executable and the one above it. A source that is given but
 * names no regular file ends the search with an error, so a mistyped path does not quietly load
 * another plug-in.
 */
#include "tools/plxhost/plugin_library.h"

#include <cstdlib>
#include <vector>

std::string locatePlugin(const std::string& requestedPath, std::string& error) {
  if (!requestedPath.empty()) {
    if (isRegularFile(requestedPath)) return requestedPath;
    error = "no plug-in at '" + requestedPath + "'";
    return std::string();
  }
  const char* fromEnvironment = std::getenv(pluginVariable);
  // A variable set to an empty text counts as unset.
  if (fromEnvironment && *fromEnvironment) {
    if (isRegularFile(fromEnvironment)) return fromEnvironment;
    error = std::string("no plug-in at '") + fromEnvironment + "' (named by " + pluginVariable + ")";
    return std::string();
  }
  std::vector<std::string> candidates;
  std::string here = executableDirectory();
  if (!here.empty()) {
    const std::string separator(1, pathSeparator());
    candidates.push_back(here + separator + pluginFileName());
    candidates.push_back(here + separator + ".." + separator + pluginFileName());
  }
  for (const std::string& candidate : candidates)
    if (isRegularFile(candidate)) return candidate;
  error = std::string("cannot find ") + pluginFileName();
  if (!candidates.empty()) error += " beside plxhost or in the directory above it";
  error += "; name it with --plugin or " + std::string(pluginVariable);
  return std::string();
}
