/*
 * Opens a library with the platform's loader and keeps its handle and the address of "main" for
 * later queries. The constructor does not throw when loading or lookup fails; it leaves a message
 * and a null pointer, so callers test loaded() and entry(). The destructor unloads the library, so
 * whatever uses its code must be finished by then.
 */
#include "tests/support/plugin_library.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

PluginLibrary::PluginLibrary(const std::string& path) {
#ifdef _WIN32
  handle = reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
  if (!handle) {
    message = "LoadLibraryA failed with error " + std::to_string(GetLastError()) + " for " + path;
    return;
  }
  mainFunction = reinterpret_cast<PluginMainFunction>(
      reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), "main")));
#else
  handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror may return null, which a std::string cannot be assigned from.
    const char* e = dlerror();
    message = e ? e : "dlopen failed";
    return;
  }
  mainFunction = reinterpret_cast<PluginMainFunction>(dlsym(handle, "main"));
#endif
  // The library stays loaded in this case: loaded() is true while entry() is null.
  if (!mainFunction) message = "no export named main in " + path;
}

PluginLibrary::~PluginLibrary() {
  if (!handle) return;
#ifdef _WIN32
  FreeLibrary(static_cast<HMODULE>(handle));
#else
  dlclose(handle);
#endif
}

bool PluginLibrary::exports(const char* name) const {
  if (!handle) return false;
#ifdef _WIN32
  return GetProcAddress(static_cast<HMODULE>(handle), name) != nullptr;
#else
  return dlsym(handle, name) != nullptr;
#endif
}

bool PluginLibrary::contains(const void* address) const {
  if (!mainFunction || !address) return false;
#ifdef _WIN32
  MEMORY_BASIC_INFORMATION at{}, entry{};
  // Both addresses belong to one image when their regions share an allocation base, so main serves
  // as the known point inside the library.
  return VirtualQuery(address, &at, sizeof at) && VirtualQuery(reinterpret_cast<void*>(mainFunction), &entry, sizeof entry) &&
         at.AllocationBase == entry.AllocationBase;
#else
  Dl_info at{}, entry{};
  return dladdr(address, &at) && dladdr(reinterpret_cast<void*>(mainFunction), &entry) &&
         at.dli_fbase == entry.dli_fbase;
#endif
}

std::string PluginLibrary::pathFromEnvironment() {
  const char* path = std::getenv("TREMBIX_PLUGIN");
  return path ? path : "";
}
