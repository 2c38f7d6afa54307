// The shell link object of the headless stand-in. Its files are the
// stand-in's own: a header line and the target's path, written by Save and
// read back by Load; the link keeps nothing but its target. Resolve
// succeeds when the target exists and fails (file not found) otherwise.
// Paths may be given in their long or short form.
#include "platform/headless/file_names.h"
#include "platform/headless/ole_objects.h"
#include "platform/win32.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace headless {
namespace {

// Implements one reference-counted COM object with two interfaces: IShellLinkA sets, reads and
// resolves a target path, and IPersistFile moves that path to and from a file. Both work on the
// same target and dirty flag: SetPath marks the link as changed, and a successful Load or Save
// clears the mark. makeShellLink hands the object out with one reference, which the receiver gives
// back through Release.
const char header[] = "[HeadlessShellLink]";
const HRESULT fileNotFound = static_cast<HRESULT>(0x80070002L);

// Characters from 256 up become '?'; lower ones keep their value as a single byte. The pointer
// must not be null, which Load and Save check before calling.
std::string narrow(LPCOLESTR wide) {
  std::string result;
  for (; *wide; ++wide) {
    unsigned value = static_cast<unsigned>(*wide);
    result += value < 256 ? static_cast<char>(value) : '?';
  }
  return result;
}

class ShellLink : public IShellLinkA, public IPersistFile {
 public:
  ShellLink() { comObjectMade(); }

  // IUnknown, shared by both interfaces.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    // Each interface brings its own IUnknown base, so the cast has to name one. IUnknown goes
    // through IShellLinkA every time, because COM clients compare IUnknown pointers to tell
    // whether two interfaces belong to the same object.
    if (riid == IID_IUnknown || riid == IID_IShellLinkA) {
      *object = static_cast<IShellLinkA*>(this);
    } else if (riid == IID_IPersistFile || riid == IID_IPersist) {
      *object = static_cast<IPersistFile*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --references;
    // The count starts at 1, so this runs once the creator and everyone who queried an interface
    // have released. The result comes from the local copy because members must not be read after
    // the delete.
    if (left == 0) delete this;
    return left;
  }

  // IShellLinkA.
  HRESULT STDMETHODCALLTYPE GetPath(LPSTR path, int size, WIN32_FIND_DATAA* data,
                                    DWORD flags) override {
    if (!path || size <= 0) return E_INVALIDARG;
    if (data) std::memset(data, 0, sizeof *data);
    path[0] = '\0';
    if (target.empty()) return S_FALSE;
    std::string result = target;
    if (flags & SLGP_SHORTPATH) {
      char shortPath[MAX_PATH * 4];
      // The short form is used only when it fits: 0 means failure, and a value at or above the
      // buffer size is the size needed. In both cases the path is returned as stored.
      DWORD n = GetShortPathNameA(target.c_str(), shortPath, sizeof shortPath);
      if (n > 0 && n < sizeof shortPath) result = shortPath;
    }
    size_t copied = result.size() < static_cast<size_t>(size - 1) ? result.size() : size - 1;
    std::memcpy(path, result.c_str(), copied);
    path[copied] = '\0';
    if (data) {
      size_t slash = target.find_last_of("/\\");
      std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
      std::snprintf(data->cFileName, sizeof data->cFileName, "%s", name.c_str());
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetIDList(LPITEMIDLIST* list) override {
    if (list) *list = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetIDList(LPCITEMIDLIST) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDescription(LPSTR, int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDescription(LPCSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetWorkingDirectory(LPSTR, int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetWorkingDirectory(LPCSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetArguments(LPSTR, int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetArguments(LPCSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetHotkey(WORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetHotkey(WORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetShowCmd(int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetShowCmd(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIconLocation(LPSTR, int, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetIconLocation(LPCSTR, int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetRelativePath(LPCSTR, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Resolve(HWND, DWORD) override {
    struct stat info;
    if (target.empty() || stat(longPathOf(target).c_str(), &info) != 0) return fileNotFound;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetPath(LPCSTR path) override {
    if (!path) return E_INVALIDARG;
    target = path;
    dirty = true;
    return S_OK;
  }

  // IPersistFile.
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* classId) override {
    if (!classId) return E_POINTER;
    *classId = CLSID_ShellLink;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IsDirty() override { return dirty ? S_OK : S_FALSE; }
  HRESULT STDMETHODCALLTYPE Load(LPCOLESTR fileName, DWORD) override {
    if (!fileName) return E_INVALIDARG;
    std::FILE* f = std::fopen(longPathOf(narrow(fileName)).c_str(), "rb");
    if (!f) return STG_E_FILENOTFOUND;
    char line[4096];
    // The size of header counts its terminating zero, so one is taken off to compare just the
    // visible text. Whatever follows it on the line, such as the line break, is ignored.
    bool valid = std::fgets(line, sizeof line, f) && std::strncmp(line, header, sizeof header - 1) == 0;
    std::string path;
    if (valid && std::fgets(line, sizeof line, f)) {
      path = line;
      while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    }
    std::fclose(f);
    if (!valid || path.empty()) return STG_E_INVALIDHEADER;
    // Reached only when the file held a valid header and a path, so a failed Load leaves the
    // previous target and dirty flag as they were.
    target = path;
    dirty = false;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Save(LPCOLESTR fileName, BOOL) override {
    if (!fileName) return E_INVALIDARG;
    std::FILE* f = std::fopen(narrow(fileName).c_str(), "wb");
    if (!f) return STG_E_ACCESSDENIED;
    bool written = std::fprintf(f, "%s\n%s\n", header, target.c_str()) > 0;
    // Buffered output may reach the disk only at the close, so a failing fclose counts as a failed
    // write and the dirty flag is left alone.
    if (std::fclose(f) != 0) written = false;
    if (!written) return STG_E_ACCESSDENIED;
    dirty = false;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR* fileName) override {
    if (fileName) *fileName = nullptr;
    return E_NOTIMPL;
  }

 private:
  // Private, so code outside cannot delete the object or place it on the stack; Release ends its
  // life. The call balances comObjectMade in the constructor.
  virtual ~ShellLink() { comObjectDestroyed(); }

  ULONG references = 1;
  std::string target;
  bool dirty = false;
};

}  // namespace

IUnknown* makeShellLink() { return static_cast<IShellLinkA*>(new ShellLink()); }

}  // namespace headless
