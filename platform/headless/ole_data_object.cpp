// The data object of a drag: text as CF_TEXT and file lists as CF_HDROP,
// each handed out as a fresh global memory block.
#include "platform/headless/ole_objects.h"
#include "platform/win32.h"

#include <cstring>
#include <vector>

namespace headless {
namespace {

// Offers a drag's payload to whoever asks: GetData lets QueryGetData judge the request, builds the
// bytes and copies them into a new global block. The receiver frees that block itself, unless the
// payload asks for release through the data object; then the block lives until the object's
// destructor. The object starts with one reference and deletes itself at zero, and its making and
// end move the count that liveComObjects() reports.
int liveObjects = 0;

// Null means the allocation failed. A block of no bytes cannot be locked, so the copy is skipped
// and the empty block returned.
HGLOBAL blockOf(const void* bytes, size_t size) {
  HGLOBAL memory = GlobalAlloc(GHND, size);
  if (!memory) return nullptr;
  if (void* p = GlobalLock(memory)) {
    std::memcpy(p, bytes, size);
    GlobalUnlock(memory);
  }
  return memory;
}

// The terminating zero is copied too: "abc" makes a block of 4 bytes and an empty text one of 1.
HGLOBAL textBlock(const std::string& text) { return blockOf(text.c_str(), text.size() + 1); }

// The names follow the header one after another, each with its zero, and one more zero ends the
// list: "a" and "bc" take 2 + 3 + 1 = 6 bytes after it. The header's other fields stay zero, which
// marks the names as single-byte text.
HGLOBAL fileListBlock(const std::vector<std::string>& files) {
  std::vector<char> bytes(sizeof(DROPFILES), 0);
  DROPFILES header{};
  header.pFiles = sizeof(DROPFILES);
  std::memcpy(bytes.data(), &header, sizeof header);
  for (const std::string& f : files) bytes.insert(bytes.end(), f.c_str(), f.c_str() + f.size() + 1);
  bytes.push_back('\0');
  if (files.empty()) bytes.push_back('\0');  // the list is ended by an empty name
  return blockOf(bytes.data(), bytes.size());
}

class DataObject : public IDataObject {
 public:
  explicit DataObject(const DragPayload& p) : payload(p) { comObjectMade(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDataObject) {
      *object = static_cast<IDataObject*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override {
    // Kept in a local because the member is gone after delete this.
    ULONG left = --references;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (!medium) return E_INVALIDARG;
    HRESULT offered = QueryGetData(format);
    if (offered != S_OK) return offered;
    // QueryGetData has let through only CF_TEXT and CF_HDROP, so anything but text here is the
    // file list.
    HGLOBAL memory = format->cfFormat == CF_TEXT ? textBlock(payload.text)
                                                 : fileListBlock(payload.files);
    if (!memory) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    medium->pUnkForRelease = nullptr;
    if (payload.releaseThroughDataObject) {
      // The reference put in the medium keeps this object, and so the block, alive until the
      // receiver releases it. Blocks from repeated calls collect in owned and are freed together.
      owned.push_back(memory);
      medium->pUnkForRelease = static_cast<IDataObject*>(this);
      AddRef();
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    if (!format) return E_INVALIDARG;
    // A format counts as offered only if the payload has it, and this is checked first, so the
    // error names the first thing that does not fit. The medium is a set of bits: a request that
    // allows others besides global memory is accepted.
    bool offered = (format->cfFormat == CF_TEXT && payload.hasText) ||
                   (format->cfFormat == CF_HDROP && payload.hasFiles);
    if (!offered) return DV_E_FORMATETC;
    if (format->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (format->lindex != -1) return DV_E_LINDEX;
    if (!(format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    // COM callers may look at ptd even after a failure, so it is never left unset.
    if (out) out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC** formats) override {
    if (formats) *formats = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** advise) override {
    if (advise) *advise = nullptr;
    return E_NOTIMPL;
  }

 private:
  // Private, so that outside code ends the object through Release and not by deleting it.
  virtual ~DataObject() {
    for (HGLOBAL memory : owned) GlobalFree(memory);
    comObjectDestroyed();
  }

  DragPayload payload;
  ULONG references = 1;
  std::vector<HGLOBAL> owned;
};

}  // namespace

void comObjectMade() { ++liveObjects; }
void comObjectDestroyed() { --liveObjects; }
int liveComObjects() { return liveObjects; }

IDataObject* makeDataObject(const DragPayload& payload) { return new DataObject(payload); }

}  // namespace headless
