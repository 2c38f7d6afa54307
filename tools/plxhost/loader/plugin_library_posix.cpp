// The library loader for systems with dlopen.
#include "tools/plxhost/loader/plugin_library.h"

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<PluginLibrary> PluginLibrary::open(const std::string& path, std::string& error) {
  // Local binding: the plug-in's symbols must not resolve anything of ours.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* said = dlerror();
    std::string reason = said ? said : "unknown reason";
    // The loader's text starts with the name, which the message gives already.
    if (reason.compare(0, path.size() + 2, path + ": ") == 0) reason.erase(0, path.size() + 2);
    error = "cannot load '" + path + "': " + reason;
    return nullptr;
  }
  // A handle's lookup covers the library and what it depends on, never this
  // program, whose own main must not be taken for the plug-in's.
  void* symbol = dlsym(handle, "main");
  if (!symbol) {
    dlclose(handle);
    error = "'" + path + "' exports no function main";
    return nullptr;
  }
  std::unique_ptr<PluginLibrary> library(new PluginLibrary);
  library->handle = handle;
  library->entryFunction = reinterpret_cast<PluginEntry>(symbol);
  library->libraryPath = path;
  return library;
}

PluginLibrary::~PluginLibrary() {
  if (handle) dlclose(handle);
}

bool PluginLibrary::exports(const char* name) const { return symbol(name) != nullptr; }

void* PluginLibrary::symbol(const char* name) const { return dlsym(handle, name); }

bool PluginLibrary::contains(const void* address) const {
  Dl_info at{}, entry{};
  return address && dladdr(address, &at) && dladdr(reinterpret_cast<void*>(entryFunction), &entry) &&
         at.dli_fbase == entry.dli_fbase;
}

#ifndef PLXHOST_PLUGIN_FILE
#define PLXHOST_PLUGIN_FILE "libTrembix2.so"
#endif

const char* pluginFileName() { return PLXHOST_PLUGIN_FILE; }

char pathSeparator() { return '/'; }

std::string executableDirectory() {
  char buffer[PATH_MAX + 1];
  ssize_t length = readlink("/proc/self/exe", buffer, PATH_MAX);
  if (length <= 0) return std::string();
  std::string path(buffer, static_cast<size_t>(length));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

bool isRegularFile(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}
