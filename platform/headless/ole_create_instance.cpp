// Creating the one component class the stand-in knows: the shell link.
#include "platform/headless/ole_init.h"
#include "platform/headless/ole_objects.h"
#include "platform/win32.h"

// Makes a shell link once OLE is initialised, clearing the output first so that a refused class or
// an aggregation request leaves it null.
HRESULT CoCreateInstance(REFCLSID classId, LPUNKNOWN outer, DWORD context, REFIID riid,
                         LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (headless::oleInitState().depth.load() == 0) return CO_E_NOTINITIALIZED;
  if (!(context & CLSCTX_INPROC_SERVER) || classId != CLSID_ShellLink) return REGDB_E_CLASSNOTREG;
  if (outer) return CLASS_E_NOAGGREGATION;
  IUnknown* link = headless::makeShellLink();
  HRESULT result = link->QueryInterface(riid, object);
  // Gives back the reference makeShellLink made; on success the caller keeps the one
  // QueryInterface took.
  link->Release();
  return result;
}
