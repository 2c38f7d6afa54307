// The library's one export, "main", and its load hook. Linked only into the
// shared library, never into the static core the tests link.
#include "host/entry_point.h"

#ifdef _WIN32
// Exported as "main" by the module definition file.
extern "C" EffectDescriptor* pluginMain(HostCallback callback) {
  return createPluginInstance(callback);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD, LPVOID) {
  moduleInstance = instance;
  return TRUE;
}
#else
// C++ reserves the name main for programs, so the symbol gets it by label.
extern "C" __attribute__((visibility("default"))) EffectDescriptor* pluginMain(
    HostCallback callback) __asm__("main");

extern "C" EffectDescriptor* pluginMain(HostCallback callback) {
  return createPluginInstance(callback);
}

#ifdef TREMBIX_OWN_CXX_RUNTIME
namespace __gnu_cxx {
void __freeres() noexcept;
}
#endif

namespace {
// The headless stand-in has one module; its handle is a fixed number.
__attribute__((constructor)) void libraryLoaded() {
  moduleInstance = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x10000000u));
}

#ifdef TREMBIX_OWN_CXX_RUNTIME
// The C++ runtime linked into this library allocates a reserve for
// exceptions thrown when memory runs out; a host that scans its plug-ins
// loads and unloads the library again and again, and would lose it each
// time. Destructors run after the library's static objects are gone.
__attribute__((destructor)) void libraryUnloaded() { __gnu_cxx::__freeres(); }
#endif
}  // namespace
#endif
