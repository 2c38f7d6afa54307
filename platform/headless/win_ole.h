// OLE, COM and the shell of the headless stand-in: OLE initialisation,
// drop-target registration, the data objects of dropped text and file
// lists, and shell links. The interfaces keep the system's order of methods.
#pragma once

#include "platform/headless/win_kernel.h"
#include "platform/headless/win_types.h"

// Declares the COM types and calls through which a program receives drops and reads shell links.
// For a drop, a target registered with RegisterDragDrop is given an IDataObject, whose GetData
// fills an STGMEDIUM with text or with a file list that DragQueryFileA takes apart. For a link,
// CoCreateInstance makes the object, IPersistFile loads the file into it and IShellLinkA answers
// for its contents. OleInitialize comes before either. This macro makes interface members public
// by default, and it also replaces the word interface in any code that includes the header.
#define interface struct

typedef struct _GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
} GUID;
// Interface and class identifiers are the same type, so the compiler does not notice when one is
// passed for the other.
typedef GUID IID;
typedef GUID CLSID;
// References, not pointers: an identifier is passed as it is, without taking its address.
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;
typedef const GUID& REFGUID;

inline bool IsEqualGUID(REFGUID a, REFGUID b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }
inline bool operator!=(REFGUID a, REFGUID b) { return !IsEqualGUID(a, b); }
#define IsEqualIID(a, b) IsEqualGUID(a, b)
#define IsEqualCLSID(a, b) IsEqualGUID(a, b)

// IPersistFile takes file names in these wide characters while IShellLinkA uses narrow ones, so a
// narrow path must be converted before Load.
typedef WCHAR OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef WORD CLIPFORMAT;

extern const IID IID_IUnknown;
extern const IID IID_IDropTarget;
extern const IID IID_IDataObject;
extern const IID IID_IPersist;
extern const IID IID_IPersistFile;
extern const IID IID_IShellLinkA;
extern const CLSID CLSID_ShellLink;

// Results.
#define DV_E_FORMATETC ((HRESULT)0x80040064L)
// With the top bit set, the cast to a signed 32-bit HRESULT gives a negative number, which is how
// failures are told from successes.
#define DV_E_LINDEX ((HRESULT)0x80040068L)
#define DV_E_TYMED ((HRESULT)0x80040069L)
#define DV_E_DVASPECT ((HRESULT)0x8004006BL)
#define DRAGDROP_E_NOTREGISTERED ((HRESULT)0x80040100L)
#define DRAGDROP_E_ALREADYREGISTERED ((HRESULT)0x80040101L)
#define DRAGDROP_E_INVALIDHWND ((HRESULT)0x80040102L)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#define CO_E_NOTINITIALIZED ((HRESULT)0x800401F0L)
#define STG_E_FILENOTFOUND ((HRESULT)0x80030002L)
#define STG_E_ACCESSDENIED ((HRESULT)0x80030005L)
#define STG_E_INVALIDHEADER ((HRESULT)0x800300FBL)

// Lifetime is by reference count: QueryInterface adds a reference for the caller, and Release
// gives one back. The protected destructor stops a delete through an interface pointer from
// compiling, and being non-virtual it adds no entry to the method table.
interface IUnknown {
  virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) = 0;
  virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
  virtual ULONG STDMETHODCALLTYPE Release() = 0;

 protected:
  ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;

HRESULT OleInitialize(LPVOID reserved);
// Balances one successful OleInitialize, so the calls must come in pairs.
void OleUninitialize(void);

// Data transfer.
#define CF_TEXT 1
#define CF_HDROP 15
#define DVASPECT_CONTENT 1
#define TYMED_NULL 0
// The TYMED values are bits, so a request may accept several with |, but a filled STGMEDIUM names
// just one.
#define TYMED_HGLOBAL 1
#define TYMED_FILE 2
#define TYMED_ISTREAM 4

typedef struct tagDVTARGETDEVICE DVTARGETDEVICE;
// Only pointers to these are used here, so declaring the names is enough.
interface IStream;
interface IStorage;
interface IEnumFORMATETC;
interface IEnumSTATDATA;
interface IAdviseSink;

// A request for plain text would be CF_TEXT, a null ptd, DVASPECT_CONTENT, lindex -1 for the whole
// content, and TYMED_HGLOBAL.
typedef struct tagFORMATETC {
  CLIPFORMAT cfFormat;
  DVTARGETDEVICE* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;
} FORMATETC, *LPFORMATETC;

// Check tymed before reading the union: hGlobal is meaningful only with TYMED_HGLOBAL. That handle
// is not an address, so the data is reached through GlobalLock.
typedef struct tagSTGMEDIUM {
  DWORD tymed;
  union {
    HBITMAP hBitmap;
    HANDLE hMetaFilePict;
    HANDLE hEnhMetaFile;
    HGLOBAL hGlobal;
    LPOLESTR lpszFileName;
    IStream* pstm;
    IStorage* pstg;
  };
  // When null, whoever received the medium frees its contents; otherwise that is left to this
  // object, which is released instead.
  IUnknown* pUnkForRelease;
} STGMEDIUM, *LPSTGMEDIUM;

// QueryGetData asks whether a format is available without transferring it. GetData hands over a
// medium the caller must release, while GetDataHere fills one the caller supplies.
interface IDataObject : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) = 0;
  virtual HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                                            DWORD* connection) = 0;
  virtual HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** advise) = 0;

 protected:
  ~IDataObject() = default;
};

// Drag and drop.
#define DROPEFFECT_NONE 0
// Bits, so that a source can offer several effects at once; the target writes back the one it
// chose.
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4

// A drag starts with DragEnter, goes on with DragOver and ends with either DragLeave or Drop. Drop
// must therefore do the clean-up of DragLeave itself. DragOver gets no data object, so what it
// needs has to be remembered from DragEnter.
interface IDropTarget : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point,
                                              DWORD* effect) = 0;
  virtual HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) = 0;
  virtual HRESULT STDMETHODCALLTYPE DragLeave() = 0;
  virtual HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point,
                                         DWORD* effect) = 0;

 protected:
  ~IDropTarget() = default;
};

// OLE takes a reference to the target for as long as it is registered.
HRESULT RegisterDragDrop(HWND window, IDropTarget* target);
// Ends the registration and with it the reference held on the target.
HRESULT RevokeDragDrop(HWND window);

// The file list of a drop (CF_HDROP): a DROPFILES header followed by
// zero-terminated names and one more terminator.
typedef struct _DROPFILES {
  DWORD pFiles;  // offset of the first name from the start of the block
  POINT pt;
  BOOL fNC;
  // Tells whether the names are wide or single-byte. In single bytes the names "a" and "b" are
  // stored as a, 0, b, 0, 0, the last zero ending the list.
  BOOL fWide;
} DROPFILES;
// With index 0xFFFFFFFF: the number of names. With no buffer: the length of
// name index. Otherwise copies as much of it as fits and answers the length
// copied.
UINT DragQueryFileA(HDROP drop, UINT index, LPSTR name, UINT size);

// Components and persistence.
#define CLSCTX_INPROC_SERVER 0x1
// outer is null unless the object is to be aggregated. On success the caller owns one reference to
// the object and must release it.
HRESULT CoCreateInstance(REFCLSID classId, LPUNKNOWN outer, DWORD context, REFIID riid,
                         LPVOID* object);

#define STGM_READ 0x00000000L
#define STGM_WRITE 0x00000001L
// An access mode is one value, not a set of bits: STGM_READ | STGM_WRITE is 1, which means writing
// only.
#define STGM_READWRITE 0x00000002L

interface IPersist : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetClassID(CLSID* classId) = 0;

 protected:
  ~IPersist() = default;
};

// Obtained from a link object by QueryInterface. Load has to succeed before the link's path and
// other contents can be read.
interface IPersistFile : public IPersist {
  virtual HRESULT STDMETHODCALLTYPE IsDirty() = 0;
  virtual HRESULT STDMETHODCALLTYPE Load(LPCOLESTR fileName, DWORD mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE Save(LPCOLESTR fileName, BOOL remember) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR fileName) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR* fileName) = 0;

 protected:
  ~IPersistFile() = default;
};

// Shell links.
#define SLR_NO_UI 0x0001
#define SLR_ANY_MATCH 0x0002
#define SLR_UPDATE 0x0004
#define SLGP_SHORTPATH 0x0001
#define SLGP_UNCPRIORITY 0x0002
#define SLGP_RAWPATH 0x0004

// A 64-bit count in two halves. Join them by shifting the high one up 32 bits; the struct need not
// be aligned for a 64-bit read.
typedef struct _FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
} FILETIME;

typedef struct _WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  // The high half comes first here, unlike in FILETIME. A high of 1 and a low of 0 means
  // 4294967296 bytes.
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA;

typedef struct _ITEMIDLIST ITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;

// The text getters write into the caller's buffer, whose size is passed along, so no string has to
// be freed afterwards.
interface IShellLinkA : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetPath(LPSTR path, int size, WIN32_FIND_DATAA* data,
                                            DWORD flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetIDList(LPITEMIDLIST* list) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetIDList(LPCITEMIDLIST list) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDescription(LPSTR name, int size) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDescription(LPCSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetWorkingDirectory(LPSTR directory, int size) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetWorkingDirectory(LPCSTR directory) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetArguments(LPSTR arguments, int size) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetArguments(LPCSTR arguments) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetHotkey(WORD* hotkey) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHotkey(WORD hotkey) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetShowCmd(int* showCommand) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetShowCmd(int showCommand) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetIconLocation(LPSTR path, int size, int* icon) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetIconLocation(LPCSTR path, int icon) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetRelativePath(LPCSTR path, DWORD reserved) = 0;
  virtual HRESULT STDMETHODCALLTYPE Resolve(HWND window, DWORD flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPath(LPCSTR path) = 0;

 protected:
  ~IShellLinkA() = default;
};
