// The headless GDI's own records of objects and device contexts, shared by
// its pieces. Never included by plug-in code.
#pragma once

#include "platform/headless/drawn_area.h"
#include "platform/headless/win_gdi.h"
#include "platform/headless/win_types.h"

#include <cstdint>
#include <vector>

namespace headless {
namespace gdi {

struct Object {
  explicit Object(int objectType) : type(objectType) {}
  virtual ~Object() = default;
  int type;              // OBJ_PEN, OBJ_BRUSH, OBJ_FONT or OBJ_BITMAP
  bool stock = false;    // never freed, not counted as live
  int selections = 0;    // contexts that have it selected
  bool deletePending = false;  // deleted while selected: freed when let go
};

struct Pen : Object {
  Pen() : Object(OBJ_PEN) {}
  LOGPEN description{};
};

struct Brush : Object {
  Brush() : Object(OBJ_BRUSH) {}
  LOGBRUSH description{};
};

struct Font : Object {
  Font() : Object(OBJ_FONT) {}
  LOGFONTA description{};
};

// Pixels are 0x00RRGGBB, row by row from the top; a monochrome bitmap holds
// only 0 (black, bit 0) and 0xFFFFFF (white, bit 1).
struct Bitmap : Object {
  Bitmap() : Object(OBJ_BITMAP) {}
  int width = 0;
  int height = 0;
  bool monochrome = false;
  std::vector<uint32_t> pixels;
};

struct DeviceContext {
  enum Kind { WindowContext, MemoryContext, ScreenContext };
  Kind kind = MemoryContext;
  HWND window = nullptr;
  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ font = nullptr;
  HGDIOBJ bitmap = nullptr;  // memory contexts only
  COLORREF textColor = 0x000000;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  int mapMode = MM_TEXT;
  POINT position{};
  int dashPosition = 0;  // where a styled pen is in its pattern
};

// Where a context draws: its window's pixels, its selected bitmap, or
// nothing (the screen, a window that is gone).
struct Surface {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  bool monochrome = false;
  DrawnArea* drawn = nullptr;  // a window's: where its pixels were drawn

  bool contains(int x, int y) const { return pixels && x >= 0 && y >= 0 && x < width && y < height; }
  uint32_t& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // Stores a pixel inside the surface, reduced to black or white on a
  // monochrome one; points outside are dropped.
  void put(int x, int y, uint32_t pixel) const;
};

// Handle lookups: null for handles that are not live objects of that kind.
Object* findObject(HGDIOBJ handle);
Pen* findPen(HGDIOBJ handle);
Brush* findBrush(HGDIOBJ handle);
Font* findFont(HGDIOBJ handle);
Bitmap* findBitmap(HGDIOBJ handle);
DeviceContext* findContext(HDC handle);

// Takes ownership of a new object and answers its handle.
HGDIOBJ addObject(Object* object);
// A colour bitmap or a monochrome one, cleared to black; null when the size
// is negative or too large to hold.
Bitmap* newBitmap(int width, int height, bool monochrome, HGDIOBJ* handle);

Surface surfaceOf(DeviceContext& context);
bool isMonochrome(const DeviceContext& context);

// The handle of the 1 x 1 monochrome bitmap every memory context starts with.
HGDIOBJ defaultBitmap();

// Selection bookkeeping, so that objects deleted while selected are freed
// when the last context lets go of them.
void noteSelected(HGDIOBJ handle);
void noteDeselected(HGDIOBJ handle);

// COLORREF (0x00BBGGRR) to a pixel (0x00RRGGBB) and back.
inline uint32_t pixelOf(COLORREF color) {
  return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}
inline COLORREF colorOf(uint32_t pixel) {
  return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}
// The nearer of black and white, as a colour lands on a monochrome surface.
uint32_t toMonochrome(uint32_t pixel);

void setError(DWORD code);

// Live objects, stock ones not counted: all of them for 0, else those of
// an OBJ_ type.
int liveObjectCount(int type);
// Live contexts: all of them for 0 or OBJ_DC, memory contexts for OBJ_MEMDC.
int liveContextCount(int type);

}  // namespace gdi
}  // namespace headless
