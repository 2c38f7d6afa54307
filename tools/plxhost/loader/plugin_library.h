// Loading the plug-in the way any host does: open the library, take its one
// export "main", and nothing else. The one loader of the project: plxhost
// and the tests that load the built library both use it.
#pragma once

#include "host/effect_descriptor.h"

#include <memory>
#include <string>
#include <vector>

typedef EffectDescriptor* (*PluginEntry)(HostCallback callback);

class PluginLibrary {
 public:
  static std::unique_ptr<PluginLibrary> open(const std::string& path, std::string& error);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  PluginEntry entry() const { return entryFunction; }
  const std::string& path() const { return libraryPath; }
  // Whether the library exports a symbol of that name.
  bool exports(const char* name) const;
  // The address the name has as the library's code sees it (its own, or of
  // a library it depends on), or null.
  void* symbol(const char* name) const;
  // Whether the address lies in the library's own image.
  bool contains(const void* address) const;

 private:
  PluginLibrary() = default;
  void* handle = nullptr;
  PluginEntry entryFunction = nullptr;
  std::string libraryPath;
};

// The file name of the plug-in library on this platform, and the character
// between the names of a path.
const char* pluginFileName();
char pathSeparator();

// The environment variable that names the plug-in when --plugin does not.
constexpr const char* pluginVariable = "TREMBIX_PLUGIN";

// Where the plug-in is taken from: the path given with --plugin, else the one
// in TREMBIX_PLUGIN, else the library beside this program, else the one in
// the directory above it. The build puts plxhost beside the library, and an
// installed copy may sit in a bin/ folder below it.
std::string locatePlugin(const std::string& requestedPath, std::string& error);
// The same search for a library that may have other names (the first is
// the one messages give): each is looked for beside this program, then in
// the directory above it.
std::string locatePlugin(const std::string& requestedPath, const std::vector<std::string>& fileNames,
                         std::string& error);

// The directory holding this program, or an empty text when it is unknown.
std::string executableDirectory();
bool isRegularFile(const std::string& path);
