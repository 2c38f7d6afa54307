// GDI32 of the headless stand-in: device contexts over 32-bit pixel buffers
// (a window's own pixels, or the bitmap selected into a memory context),
// pens, brushes, fonts and bitmaps, lines, fills, text and bit-block
// transfers. GetDC and ReleaseDC live here too, since a window's context is
// where the two halves of the platform meet.
#pragma once

#include "platform/headless/win_types.h"

// Object types, as GetCurrentObject takes them.
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
// Same value as NULL_BRUSH, so the two cannot be separate cases of one switch.
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

// Pens and brushes.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

// The width is in lopnWidth.x; the y member carries nothing for a pen.
typedef struct tagLOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
} LOGPEN;

typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  // Has a meaning only for hatched and pattern styles, so BS_SOLID and BS_NULL leave it out of
  // account.
  ULONG_PTR lbHatch;
} LOGBRUSH;

// Fonts.
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_STROKE_PRECIS 2
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

typedef struct tagLOGFONTA {
  // The sign matters in GDI: a positive height is that of the character cell, a negative one that
  // of the characters without internal leading.
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  // Combines one pitch with one family: VARIABLE_PITCH | FF_SWISS is 0x22.
  BYTE lfPitchAndFamily;
  // The terminator is included, leaving 31 characters for the name.
  CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA;

// Bitmaps.
typedef struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  // Bytes from one row to the next, which may include padding, so step through rows by this and
  // not by the width.
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
} BITMAP;

// Context state.
#define TRANSPARENT 1
#define OPAQUE 2
#define MM_TEXT 1
// Cannot be mistaken for a colour made by RGB, whose top byte is zero: white is 0x00FFFFFF.
#define CLR_INVALID 0xFFFFFFFF

// Raster operations of bit-block transfers.
#define SRCCOPY 0x00CC0020
// The third byte gives the result for pattern 0xF0, source 0xCC and destination 0xAA. Here 0xCC |
// 0xAA is 0xEE, and for SRCAND 0xCC & 0xAA is 0x88.
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
// By the same rule 0xF0 is the pattern alone. PATINVERT, DSTINVERT, BLACKNESS and WHITENESS do not
// depend on the source either.
#define PATCOPY 0x00F00021
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

// Text formatting.
#define DT_TOP 0x00000000
// Left and top are zero, so they can't be tested with a mask: they apply when no other alignment
// bit is set.
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_SINGLELINE 0x00000020
#define DT_NOCLIP 0x00000100
// Measures instead of drawing and writes the size back, which is why DrawTextA takes a rectangle
// it can change.
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800

// Contexts.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC CreateCompatibleDC(HDC dc);
// Counterpart of CreateCompatibleDC, whereas a context from GetDC goes back through ReleaseDC.
BOOL DeleteDC(HDC dc);

// Objects.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HFONT CreateFontIndirectA(const LOGFONTA* font);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight,
                  DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                  DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                  LPCSTR faceName);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);
// Returns the object selected before. Callers keep it and select it again before deleting their
// own object.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
// Takes OBJ_ values, while GetStockObject takes the stock numbers. The ranges overlap: 6 is
// OBJ_FONT here and WHITE_PEN there.
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
HGDIOBJ GetStockObject(int index);
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);

// Context state.
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
BOOL DPtoLP(HDC dc, LPPOINT points, int count);

// Drawing.
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL LineTo(HDC dc, int x, int y);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);
int DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format);
// One width and height serve both sides, so pixels are copied without scaling.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop);
