// KERNEL32 of the headless stand-in: a virtual tick counter that Sleep
// advances, global memory handles and character conversion.
#pragma once

#include "platform/headless/win_types.h"

DWORD GetTickCount(void);
void Sleep(DWORD milliseconds);
DWORD GetLastError(void);
void SetLastError(DWORD code);

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
SIZE_T GlobalSize(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);

#define CP_ACP 0
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int textLength,
                        LPWSTR wide, int wideLength);
