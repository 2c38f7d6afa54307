// Loads the built plug-in library by path and finds its exported "main",
// the way a host does. The path comes from TREMBIX_PLUGIN.
#pragma once

#include "host/effect_descriptor.h"

#include <string>

typedef EffectDescriptor* (*PluginMainFunction)(HostCallback callback);

class PluginLibrary {
 public:
  explicit PluginLibrary(const std::string& path);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  bool loaded() const { return handle != nullptr; }
  PluginMainFunction entry() const { return mainFunction; }
  // Whether the library exports a symbol of that name.
  bool exports(const char* name) const;
  // Whether the address lies in the library's own image.
  bool contains(const void* address) const;
  const std::string& error() const { return message; }

  static std::string pathFromEnvironment();

 private:
  void* handle = nullptr;
  PluginMainFunction mainFunction = nullptr;
  std::string message;
};
