// Basic Win32 types, handles and macros of the headless stand-in.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY
#define STDMETHODCALLTYPE

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
// LONG, ULONG and DWORD are fixed at 32 bits, because a plain long is 64 bits wide on 64-bit
// Linux, while the packing macros below count on 32.
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef int INT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef short SHORT;
typedef char CHAR;
typedef wchar_t WCHAR;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef ULONG_PTR SIZE_T;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef LONG HRESULT;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef DWORD COLORREF;
typedef WORD ATOM;

#define TRUE 1
#define FALSE 0

// Each kind of handle points to a struct of its own, so passing an HPEN where an HBRUSH is
// expected does not compile.
#define DECLARE_HEADLESS_HANDLE(name) \
  struct name##__ { int unused; };     \
  typedef struct name##__* name
DECLARE_HEADLESS_HANDLE(HWND);
DECLARE_HEADLESS_HANDLE(HINSTANCE);
DECLARE_HEADLESS_HANDLE(HDC);
DECLARE_HEADLESS_HANDLE(HBITMAP);
DECLARE_HEADLESS_HANDLE(HPEN);
DECLARE_HEADLESS_HANDLE(HBRUSH);
DECLARE_HEADLESS_HANDLE(HFONT);
DECLARE_HEADLESS_HANDLE(HICON);
DECLARE_HEADLESS_HANDLE(HMENU);
DECLARE_HEADLESS_HANDLE(HRGN);
DECLARE_HEADLESS_HANDLE(HDROP);
#undef DECLARE_HEADLESS_HANDLE
typedef void* HANDLE;
typedef void* HGDIOBJ;
typedef void* HGLOBAL;
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;

typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT, *LPPOINT;

typedef struct tagSIZE {
  LONG cx;
  LONG cy;
} SIZE, *LPSIZE;

typedef struct _POINTL {
  LONG x;
  LONG y;
} POINTL;

#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
// The result is unsigned; a signed quantity needs a cast to short. 0xFF880000 gives 0xFF88, which
// is -120 as a short.
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
// The step through DWORD keeps the sign from spreading: MAKELPARAM(5, -1) is 0xFFFF0005, with
// zeros above bit 31 where LPARAM is wider.
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
// Red sits in the lowest byte: RGB(1, 2, 3) is 0x00030201, the reverse of the 0x00RRGGBB order of
// the windows' own pixels.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))
// Carries a 16-bit number in a pointer; test with IS_INTRESOURCE before reading such a name as
// text.
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

#define S_OK ((HRESULT)0)
// Not zero, yet a success: SUCCEEDED tests only the sign.
#define S_FALSE ((HRESULT)1)
// The cast to the 32-bit HRESULT makes the value negative; as a 64-bit long it would be positive.
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_FAIL ((HRESULT)0x80004005L)
#define RPC_E_CHANGED_MODE ((HRESULT)0x80010106L)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3
