// Lets the editor window take part in OLE drag and drop: tells OLE whether
// the dragged data (text or a file list) would be taken, and hands dropped
// text and files, shortcuts resolved, to the frame.
#pragma once

#include "platform/win32.h"

#include <cstdint>

class EditorFrame;

class FileDropTarget : public IDropTarget {
 public:
  explicit FileDropTarget(EditorFrame* frame);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point,
                                      DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point,
                                 DWORD* effect) override;

  bool isAcceptingData() const { return acceptsData; }

 protected:
  // Only Release destroys a target.
  virtual ~FileDropTarget();

 private:
  void dropText(HGLOBAL memory);
  void dropFiles(HGLOBAL memory);

  int32_t referenceCount;
  bool acceptsData;
  EditorFrame* frame;
};
