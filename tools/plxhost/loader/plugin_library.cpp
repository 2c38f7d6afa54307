/*
 * Settles which path the plug-in is loaded from, without loading it. Three sources are asked in a
 * fixed order: the caller's path, the environment variable, then the folders around the running
 * program. The first two are binding: a path given there that is no regular file ends the search
 * with an error instead of passing on to the next source. A failed search returns an empty text
 * and sets error; a successful one leaves error as it was.
 */
#include "tools/plxhost/loader/plugin_library.h"

#include <cstdlib>
#include <vector>

namespace {
// A name as the user means it, from the current folder: the loader given a
// bare file name would search its own path instead.
std::string fromHere(const std::string& path) {
  // Either separator counts on each platform: "lib/x.so" passes unchanged, while "x.so" becomes
  // "./x.so" where the separator is '/'.
  if (path.find_first_of("/\\") != std::string::npos) return path;
  return std::string(".") + pathSeparator() + path;
}
}  // namespace

std::string locatePlugin(const std::string& requestedPath, std::string& error) {
  return locatePlugin(requestedPath, {pluginFileName()}, error);
}

std::string locatePlugin(const std::string& requestedPath, const std::vector<std::string>& fileNames,
                         std::string& error) {
  if (!requestedPath.empty()) {
    if (isRegularFile(requestedPath)) return fromHere(requestedPath);
    error = "no plug-in at '" + requestedPath + "'";
    return std::string();
  }
  if (const char* fromEnvironment = std::getenv(pluginVariable)) {
    if (!*fromEnvironment) {
      error = std::string(pluginVariable) +
              " is set but empty; name the plug-in in it, or unset it";
      return std::string();
    }
    if (isRegularFile(fromEnvironment)) return fromHere(fromEnvironment);
    error = std::string("no plug-in at '") + fromEnvironment + "' (named by " + pluginVariable +
            ")";
    return std::string();
  }
  std::vector<std::string> candidates;
  std::string here = executableDirectory();
  // With the folder unknown, candidates stays empty and the message below leaves out the places
  // searched.
  if (!here.empty()) {
    const std::string separator(1, pathSeparator());
    for (const std::string& name : fileNames) {
      candidates.push_back(here + separator + name);
      candidates.push_back(here + separator + ".." + separator + name);
    }
  }
  for (const std::string& candidate : candidates)
    if (isRegularFile(candidate)) return candidate;
  error = "cannot find " + (fileNames.empty() ? std::string(pluginFileName()) : fileNames.front());
  if (!candidates.empty()) error += " beside plxhost or in the directory above it";
  error += "; name it with --plugin or " + std::string(pluginVariable);
  return std::string();
}
