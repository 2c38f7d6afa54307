// KERNEL32 of the headless stand-in: a virtual tick counter that Sleep
// advances, thread identities, global memory handles, character conversion
// and short paths.
#pragma once

#include "platform/headless/win_types.h"

DWORD GetTickCount(void);
void Sleep(DWORD milliseconds);
DWORD GetLastError(void);
void SetLastError(DWORD code);
// The system's identity of the calling thread, unique among the threads
// that are running.
DWORD GetCurrentThreadId(void);

#define ERROR_INVALID_INDEX 1413L

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Global memory handles. Every block is movable here: a handle is not the
// address of its memory, GlobalLock gives that, and a block of no bytes
// locks to null as a discarded block does.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
SIZE_T GlobalSize(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);

// The headless code page maps each byte to the wide character of the same
// value, so a conversion there and back gives the bytes back unchanged.
#define CP_ACP 0
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int textLength,
                        LPWSTR wide, int wideLength);

#define MAX_PATH 260
// The short (8.3) form of an existing file's path: each name that is not
// already a short name becomes its first six usable characters, "~1" and up
// to three of its extension, in capitals. The path may itself hold short
// names. Answers the length written, the
// size needed (with the terminator) when the buffer is too small, or 0 when
// the file does not exist.
DWORD GetShortPathNameA(LPCSTR longPath, LPSTR shortPath, DWORD size);
