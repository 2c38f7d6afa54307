/*
 * Answers OLE's drag callbacks and passes dropped data on to the frame. DragEnter probes the data
 * object and keeps the verdict in acceptsData, which DragOver turns into a drop effect until
 * DragLeave or Drop clears it. Drop does not consult that flag: it fetches the data itself, text
 * before files, and hands the memory block to dropText or dropFiles. Those lend the frame pointers
 * that are valid only while onDrop runs.
 */
#include "widgets/file_drop_target.h"

#include "widgets/drop_kind.h"
#include "widgets/editor_frame.h"
#include "widgets/resolve_shortcut.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>

namespace {

FORMATETC formatOf(CLIPFORMAT format) {
  FORMATETC f{};
  f.cfFormat = format;
  f.ptd = nullptr;
  f.dwAspect = DVASPECT_CONTENT;
  f.lindex = -1;
  f.tymed = TYMED_HGLOBAL;
  return f;
}

}  // namespace

// The count starts at 0, so whoever creates a target must take a reference with AddRef; a balanced
// AddRef and Release before that would destroy it.
FileDropTarget::FileDropTarget(EditorFrame* owner)
    : referenceCount(0), acceptsData(false), frame(owner) {}

FileDropTarget::~FileDropTarget() {}

HRESULT STDMETHODCALLTYPE FileDropTarget::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(riid, IID_IDropTarget) || IsEqualIID(riid, IID_IUnknown)) {
    *object = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE FileDropTarget::AddRef() { return static_cast<ULONG>(++referenceCount); }

ULONG STDMETHODCALLTYPE FileDropTarget::Release() {
  int32_t left = --referenceCount;
  if (left <= 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE FileDropTarget::DragEnter(IDataObject* data, DWORD keyState,
                                                    POINTL point, DWORD* effect) {
  acceptsData = false;
  if (data) {
    // Text is always asked for first.
    for (CLIPFORMAT format : {CLIPFORMAT(CF_TEXT), CLIPFORMAT(CF_HDROP)}) {
      FORMATETC f = formatOf(format);
      if (data->QueryGetData(&f) == S_OK) {
        acceptsData = true;
        // DragOver picks the effect, so entering and moving follow the same Ctrl rule.
        return DragOver(keyState, point, effect);
      }
    }
  }
  if (effect) *effect = DROPEFFECT_NONE;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FileDropTarget::DragOver(DWORD keyState, POINTL, DWORD* effect) {
  if (!effect) return S_OK;
  if (!acceptsData)
    *effect = DROPEFFECT_NONE;
  else
    *effect = (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
  return S_OK;
}

// The drag is over: the next one starts undecided until DragEnter looks.
HRESULT STDMETHODCALLTYPE FileDropTarget::DragLeave() {
  acceptsData = false;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FileDropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD*) {
  if (frame && data) {
    STGMEDIUM medium{};
    FORMATETC f = formatOf(CF_TEXT);
    bool isText = SUCCEEDED(data->GetData(&f, &medium));
    bool got = isText;
    if (!got) {
      medium = STGMEDIUM{};
      f = formatOf(CF_HDROP);
      got = SUCCEEDED(data->GetData(&f, &medium));
    }
    if (got && medium.hGlobal) {
      if (isText)
        dropText(medium.hGlobal);
      else
        dropFiles(medium.hGlobal);
      // The receiver owns the medium after GetData: one with a release object is given back
      // through it, otherwise the global block is freed here.
      if (medium.pUnkForRelease)
        medium.pUnkForRelease->Release();
      else
        GlobalFree(medium.hGlobal);
    }
  }
  // A drop ends the drag without a DragLeave from OLE, so the flag is cleared here.
  DragLeave();
  return S_OK;
}

void FileDropTarget::dropText(HGLOBAL memory) {
  void* text = GlobalLock(memory);
  // This is the size of the memory block, which can be larger than the text in it, so count is an
  // upper bound in bytes and not a string length.
  SIZE_T size = GlobalSize(memory);
  if (text && size) {
    Point where;
    frame->getMouseLocation(where);
    void* items[1] = {text};
    int32_t count = size > static_cast<SIZE_T>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(size);
    frame->onDrop(items, count, DropKindText, where);
  }
  GlobalUnlock(memory);
}

void FileDropTarget::dropFiles(HGLOBAL memory) {
  HDROP drop = static_cast<HDROP>(memory);
  UINT n = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  if (n == 0 || n > static_cast<UINT>(INT32_MAX)) return;
  char** names = new (std::nothrow) char*[n];
  if (!names) return;
  int32_t collected = 0;
  for (UINT i = 0; i < n; ++i) {
    char name[shortcutPathSize];
    name[0] = '\0';
    // A name that cannot be read is skipped, so collected can end below n while names stays packed
    // from index 0.
    if (DragQueryFileA(drop, i, name, shortcutPathSize) == 0 || name[0] == '\0') continue;
    resolveShortcut(name);
    char* copy = new (std::nothrow) char[shortcutPathSize];
    if (!copy) continue;
    std::memcpy(copy, name, shortcutPathSize);
    names[collected++] = copy;
  }
  Point where;
  frame->getMouseLocation(where);
  frame->onDrop(reinterpret_cast<void**>(names), collected, DropKindFiles, where);
  for (int32_t i = 0; i < collected; ++i) delete[] names[i];
  delete[] names;
}
