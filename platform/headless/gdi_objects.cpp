// GDI objects of the headless stand-in: pens, brushes, fonts and bitmaps in
// one handle table, stock objects, selection into contexts and deletion.
#include "platform/headless/gdi_objects.h"

#include "platform/headless/creation_counts.h"
#include "platform/headless/never_destroyed_table.h"
#include "platform/win32.h"

#include <cstring>
#include <map>
#include <memory>
#include <new>

namespace headless {
namespace gdi {
namespace {

constexpr DWORD errorInvalidHandle = 6;
constexpr DWORD errorNotEnoughMemory = 8;
constexpr DWORD errorInvalidParameter = 87;
// Larger bitmaps are refused as the system refuses what it cannot hold.
constexpr int64_t maxBitmapPixels = int64_t{1} << 26;

// Handles are numbers drawn once each, so a handle kept after its object was
// deleted never names a newer object (a record's address could).
std::map<HGDIOBJ, std::unique_ptr<Object>>& objects() {
  // A function-local static is built on first use, so the table exists even when another file's
  // static initialiser is the first to ask for it.
  static NeverDestroyedTable<std::map<HGDIOBJ, std::unique_ptr<Object>>> table;
  return table.get();
}

// The type tag is compared before the downcast, which makes the static_cast valid because each
// record's constructor fixes its tag. A live handle of another kind gives null, just like an
// unknown one.
template <typename T>
T* findOf(HGDIOBJ handle, int type) {
  Object* o = findObject(handle);
  return (o && o->type == type) ? static_cast<T*>(o) : nullptr;
}

// Destroys the record through the virtual destructor, so an Object pointer obtained earlier
// dangles afterwards. Nothing is checked here: callers must first rule out stock objects and
// remaining selections.
void freeObject(HGDIOBJ handle) { objects().erase(handle); }

// The flag has to be set before addObject, which reads it to decide whether the object counts as
// created.
template <typename T>
HGDIOBJ addStock(T* object) {
  object->stock = true;
  return addObject(object);
}

Pen* stockPen(UINT style, COLORREF color) {
  Pen* p = new Pen;
  p->description.lopnStyle = style;
  p->description.lopnWidth.x = 1;
  p->description.lopnColor = color;
  return p;
}

Brush* stockBrush(UINT style, COLORREF color) {
  Brush* b = new Brush;
  b->description.lbStyle = style;
  b->description.lbColor = color;
  return b;
}

// The name is cut to LF_FACESIZE - 1 characters. The zero-initialised description leaves the last
// byte as terminator.
Font* stockFont(LONG height, LONG weight, const char* face) {
  Font* f = new Font;
  f->description.lfHeight = height;
  f->description.lfWeight = weight;
  f->description.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  std::strncpy(f->description.lfFaceName, face, LF_FACESIZE - 1);
  return f;
}

// Slots that the constructor doesn't fill stay null, and GetStockObject hands that null on. The
// bitmap is kept apart because no stock index names it.
struct StockObjects {
  HGDIOBJ byIndex[20] = {};
  HGDIOBJ bitmap = nullptr;
  // Nothing in here may call findObject: it calls stock(), which would re-enter the initialisation
  // of the static still being built. addStock is fine, since addObject touches only the table.
  StockObjects() {
    byIndex[WHITE_BRUSH] = addStock(stockBrush(BS_SOLID, RGB(255, 255, 255)));
    byIndex[LTGRAY_BRUSH] = addStock(stockBrush(BS_SOLID, RGB(192, 192, 192)));
    byIndex[GRAY_BRUSH] = addStock(stockBrush(BS_SOLID, RGB(128, 128, 128)));
    byIndex[DKGRAY_BRUSH] = addStock(stockBrush(BS_SOLID, RGB(64, 64, 64)));
    byIndex[BLACK_BRUSH] = addStock(stockBrush(BS_SOLID, RGB(0, 0, 0)));
    byIndex[NULL_BRUSH] = addStock(stockBrush(BS_NULL, 0));
    byIndex[WHITE_PEN] = addStock(stockPen(PS_SOLID, RGB(255, 255, 255)));
    byIndex[BLACK_PEN] = addStock(stockPen(PS_SOLID, RGB(0, 0, 0)));
    byIndex[NULL_PEN] = addStock(stockPen(PS_NULL, 0));
    // The system font: a bold face with a 16-pixel cell.
    byIndex[SYSTEM_FONT] = addStock(stockFont(16, FW_BOLD, "System"));
    byIndex[DEFAULT_GUI_FONT] = addStock(stockFont(-11, FW_NORMAL, "MS Shell Dlg"));
    Bitmap* b = new Bitmap;
    b->width = 1;
    b->height = 1;
    b->monochrome = true;
    b->pixels.assign(1, 0);
    bitmap = addStock(b);
  }
};

StockObjects& stock() {
  static StockObjects s;
  return s;
}

}  // namespace

// The bounds test also covers a surface without pixels. The mask keeps the top byte of a stored
// pixel zero, and only points that really landed are added to the drawn area.
void Surface::put(int x, int y, uint32_t pixel) const {
  if (!contains(x, y)) return;
  at(x, y) = monochrome ? toMonochrome(pixel) : (pixel & 0xFFFFFFu);
  if (drawn) drawn->add(x, y);
}

// Compares squared distances to black and to white, which comes down to white when r + g + b is at
// least 383. So 0x7F7F7F (sum 381) turns black, 0x808080 (384) white, and pure red (255) black.
uint32_t toMonochrome(uint32_t pixel) {
  int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  int toBlack = r * r + g * g + b * b;
  int toWhite = (255 - r) * (255 - r) + (255 - g) * (255 - g) + (255 - b) * (255 - b);
  return toWhite < toBlack ? 0xFFFFFFu : 0u;
}

Object* findObject(HGDIOBJ handle) {
  if (!handle) return nullptr;
  stock();
  auto& table = objects();
  auto it = table.find(handle);
  return it == table.end() ? nullptr : it->second.get();
}

Pen* findPen(HGDIOBJ handle) { return findOf<Pen>(handle, OBJ_PEN); }
Brush* findBrush(HGDIOBJ handle) { return findOf<Brush>(handle, OBJ_BRUSH); }
Font* findFont(HGDIOBJ handle) { return findOf<Font>(handle, OBJ_FONT); }
Bitmap* findBitmap(HGDIOBJ handle) { return findOf<Bitmap>(handle, OBJ_BITMAP); }

// Stock and ordinary objects draw from the same counter. It is raised before use, so the first
// handle is 0x00100010, the next 0x00100020.
HGDIOBJ addObject(Object* object) {
  static uintptr_t nextHandle = 0x00100000u;
  HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(nextHandle += 0x10);
  if (!object->stock) counts::gdiObjectCreated();
  objects()[handle].reset(object);
  return handle;
}

// A zero width or height is accepted and gives a live bitmap with no pixels. On failure both the
// result and the handle are null.
Bitmap* newBitmap(int width, int height, bool monochrome, HGDIOBJ* handle) {
  *handle = nullptr;
  if (width < 0 || height < 0) {
    setError(errorInvalidParameter);
    return nullptr;
  }
  // Widened before multiplying, as 65536 x 65536 would overflow an int. A bitmap of 8192 x 8192 is
  // exactly at the limit and passes; one more row is refused.
  if (static_cast<int64_t>(width) * height > maxBitmapPixels) {
    setError(errorNotEnoughMemory);
    return nullptr;
  }
  // The smart pointer owns the record while the pixels are allocated, so it is freed if that
  // throws. Ownership is let go only for addObject to take it.
  std::unique_ptr<Bitmap> b(new (std::nothrow) Bitmap);
  if (!b) return nullptr;
  b->width = width;
  b->height = height;
  b->monochrome = monochrome;
  b->pixels.assign(static_cast<size_t>(width) * height, 0);
  Bitmap* raw = b.release();
  *handle = addObject(raw);
  return raw;
}

void setError(DWORD code) { SetLastError(code); }

HGDIOBJ defaultBitmap() { return stock().bitmap; }

void noteSelected(HGDIOBJ handle) {
  if (Object* o = findObject(handle)) ++o->selections;
}

// Must balance noteSelected. A font selected in two contexts and then deleted goes from 2 to 1 and
// stays, then to 0 and is freed. The count doesn't drop below zero, and the freeing comes last
// because it invalidates the record.
void noteDeselected(HGDIOBJ handle) {
  Object* o = findObject(handle);
  if (!o) return;
  if (o->selections > 0) --o->selections;
  if (o->selections == 0 && o->deletePending) freeObject(handle);
}

// Objects waiting for deletion still count, since they stay in the table until deselected.
int liveObjectCount(int type) {
  int n = 0;
  stock();
  for (auto& entry : objects())
    if (!entry.second->stock && (type == 0 || entry.second->type == type)) ++n;
  return n;
}

}  // namespace gdi
}  // namespace headless

using namespace headless::gdi;

// The record is normalised before it is stored, so GetObjectA reports the adjusted values: a width
// of -3 becomes 0, and a dashed pen of width 2 becomes solid.
HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen || pen->lopnStyle > PS_INSIDEFRAME) {
    setError(errorInvalidParameter);
    return nullptr;
  }
  Pen* p = new (std::nothrow) Pen;
  if (!p) return nullptr;
  p->description = *pen;
  p->description.lopnColor &= 0xFFFFFF;
  p->description.lopnWidth.y = 0;
  if (p->description.lopnWidth.x < 0) p->description.lopnWidth.x = 0;
  // A pen wider than one pixel cannot be styled; it draws solid.
  if (p->description.lopnWidth.x > 1 && p->description.lopnStyle >= PS_DASH &&
      p->description.lopnStyle <= PS_DASHDOTDOT)
    p->description.lopnStyle = PS_SOLID;
  return static_cast<HPEN>(addObject(p));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  LOGPEN pen{};
  // A negative style turns into a large unsigned value, which the range check in CreatePenIndirect
  // then refuses.
  pen.lopnStyle = static_cast<UINT>(style);
  pen.lopnWidth.x = width;
  pen.lopnColor = color;
  return CreatePenIndirect(&pen);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  // Solid and hollow brushes only: the hatched and patterned kinds are not
  // part of this stand-in and fail like an unknown style.
  if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) {
    setError(errorInvalidParameter);
    return nullptr;
  }
  Brush* b = new (std::nothrow) Brush;
  if (!b) return nullptr;
  b->description = *brush;
  b->description.lbColor &= 0xFFFFFF;
  return static_cast<HBRUSH>(addObject(b));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  LOGBRUSH brush{BS_SOLID, color, 0};
  return CreateBrushIndirect(&brush);
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
  if (!font) {
    setError(errorInvalidParameter);
    return nullptr;
  }
  Font* f = new (std::nothrow) Font;
  if (!f) return nullptr;
  f->description = *font;
  // The caller's array may be filled to its last byte, so a terminator is forced.
  f->description.lfFaceName[LF_FACESIZE - 1] = '\0';
  return static_cast<HFONT>(addObject(f));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight,
                  DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                  DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                  LPCSTR faceName) {
  LOGFONTA f{};
  f.lfHeight = height;
  f.lfWidth = width;
  f.lfEscapement = escapement;
  f.lfOrientation = orientation;
  f.lfWeight = weight;
  f.lfItalic = static_cast<BYTE>(italic);
  f.lfUnderline = static_cast<BYTE>(underline);
  f.lfStrikeOut = static_cast<BYTE>(strikeOut);
  f.lfCharSet = static_cast<BYTE>(charSet);
  f.lfOutPrecision = static_cast<BYTE>(outPrecision);
  f.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  f.lfQuality = static_cast<BYTE>(quality);
  f.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (faceName) std::strncpy(f.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&f);
}

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index >= 20) return nullptr;
  return stock().byIndex[index];
}

BOOL DeleteObject(HGDIOBJ handle) {
  Object* o = findObject(handle);
  if (!o) {
    setError(errorInvalidHandle);
    return FALSE;
  }
  // Stock objects survive, yet the caller is told the deletion succeeded.
  if (o->stock) return TRUE;
  if (o->selections > 0) {
    // A bitmap in use stays; a pen, brush or font goes once deselected.
    if (o->type == OBJ_BITMAP) return FALSE;
    // The handle can still be found, so contexts go on drawing with the object, while GetObjectA
    // already refuses it. noteDeselected frees it when the last selection ends.
    o->deletePending = true;
    return TRUE;
  }
  freeObject(handle);
  return TRUE;
}

int GetObjectA(HGDIOBJ handle, int size, LPVOID buffer) {
  Object* o = findObject(handle);
  if (!o || o->deletePending) {
    setError(errorInvalidHandle);
    return 0;
  }
  // A null buffer asks for the record's size, whatever size was passed. A buffer that is too small
  // fails without a partial copy; a larger one is filled only up to the record's size.
  auto copyOut = [&](const void* record, int recordSize) {
    if (!buffer) return recordSize;
    if (size < recordSize) {
      setError(errorInvalidParameter);
      return 0;
    }
    std::memcpy(buffer, record, static_cast<size_t>(recordSize));
    return recordSize;
  };
  switch (o->type) {
    case OBJ_PEN: return copyOut(&static_cast<Pen*>(o)->description, sizeof(LOGPEN));
    case OBJ_BRUSH: return copyOut(&static_cast<Brush*>(o)->description, sizeof(LOGBRUSH));
    case OBJ_FONT: return copyOut(&static_cast<Font*>(o)->description, sizeof(LOGFONTA));
    case OBJ_BITMAP: {
      Bitmap* b = static_cast<Bitmap*>(o);
      BITMAP record{};
      record.bmType = 0;
      record.bmWidth = b->width;
      record.bmHeight = b->height;
      record.bmPlanes = 1;
      // Describes the bitmap as a device would lay it out, not how it is stored, which is one
      // 32-bit value per pixel in both kinds. A monochrome width of 16 gives 2 bytes a row, 17
      // gives 4; a colour width of 10 gives 40.
      record.bmBitsPixel = b->monochrome ? 1 : 32;
      // Rows of device-dependent bitmaps are padded to 16 bits.
      record.bmWidthBytes = b->monochrome ? ((b->width + 15) / 16) * 2 : b->width * 4;
      return copyOut(&record, sizeof(BITMAP));
    }
  }
  return 0;
}
