/*
 * Loads a module bitmap, counts references to it and blits it, either plainly or around a key
 * colour. The object starts with one reference owned by its creator, and the last release deletes
 * it along with its GDI handles. Transparent drawing goes through a monochrome mask that
 * createMask builds on first use and the object keeps. A bitmap can be selected into only one
 * device context at a time, so the drawing code puts the earlier object back before a temporary
 * context is deleted.
 */
#include "widgets/resource_bitmap.h"

#include "host/entry_point.h"
#include "widgets/canvas.h"
#include "widgets/color.h"

namespace {
// The bitmap's size in logical units of the context it is selected into.
POINT logicalSizeOf(HDC dc, HBITMAP bitmap) {
  BITMAP description{};
  POINT size{0, 0};
  if (GetObjectA(bitmap, sizeof description, &description)) size = POINT{description.bmWidth, description.bmHeight};
  DPtoLP(dc, &size, 1);
  return size;
}
}  // namespace

ResourceBitmap::ResourceBitmap(int32_t n)
    : resourceId(n), referenceCount(1), width(0), height(0), handle(nullptr), mask(nullptr) {
  // Only the low 16 bits name the resource: 65537 loads number 1, while resourceId keeps 65537.
  handle = LoadBitmapA(moduleInstance, MAKEINTRESOURCEA(n & 0xFFFF));
  BITMAP description{};
  if (handle && GetObjectA(handle, sizeof description, &description)) {
    width = description.bmWidth;
    height = description.bmHeight;
  }
}

ResourceBitmap::~ResourceBitmap() {
  if (handle) DeleteObject(handle);
  if (mask) DeleteObject(mask);
}

void ResourceBitmap::retain() { ++referenceCount; }

void ResourceBitmap::release() {
  if (referenceCount <= 0) return;
  if (--referenceCount == 0) delete this;
}

void ResourceBitmap::draw(Canvas* canvas, const Rect& r, const Point& source) {
  if (!handle || !canvas) return;
  HDC memory = CreateCompatibleDC(canvas->dc);
  HGDIOBJ previous = SelectObject(memory, handle);
  BitBlt(canvas->dc, r.left + canvas->offset.x, r.top + canvas->offset.y, r.width(), r.height(),
         memory, source.x, source.y, SRCCOPY);
  if (previous) SelectObject(memory, previous);
  DeleteDC(memory);
}

HBITMAP createMask(HDC dc, HBITMAP bitmap, COLORREF key) {
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ previousSource = SelectObject(source, bitmap);
  POINT size = logicalSizeOf(source, bitmap);

  HDC maskDc = CreateCompatibleDC(dc);
  HBITMAP made = CreateBitmap(size.x, size.y, 1, 1, nullptr);
  HGDIOBJ previousMask = SelectObject(maskDc, made);

  SetMapMode(source, GetMapMode(dc));
  // Colour to monochrome: pixels of the source's background colour turn
  // white, all others black.
  COLORREF previousBackground = SetBkColor(source, key);
  BitBlt(maskDc, 0, 0, size.x, size.y, source, 0, 0, SRCCOPY);

  SetBkColor(source, previousBackground);
  // Deselected so that the caller gets a mask it can select into a context of its own.
  if (previousMask) SelectObject(maskDc, previousMask);
  if (previousSource) SelectObject(source, previousSource);
  DeleteDC(maskDc);
  DeleteDC(source);
  return made;
}

void ResourceBitmap::drawTransparent(Canvas* canvas, const Rect& r, const Point& source) {
  if (!handle || !canvas) return;
  HDC target = canvas->dc;
  // Built before the picture is selected into temp, since createMask selects the same bitmap into
  // its own context.
  if (!mask) mask = createMask(target, handle, TransparentKeyColor.toColorRef());

  HDC temp = CreateCompatibleDC(target);
  HGDIOBJ previousTemp = SelectObject(temp, handle);
  POINT size = logicalSizeOf(temp, handle);
  int w = size.x, h = size.y;

  HDC back = CreateCompatibleDC(target);
  HDC object = CreateCompatibleDC(target);
  HDC memory = CreateCompatibleDC(target);
  HDC save = CreateCompatibleDC(target);

  HBITMAP andBack = CreateBitmap(w, h, 1, 1, nullptr);
  HBITMAP andMemory = CreateCompatibleBitmap(target, w, h);
  HBITMAP saved = CreateCompatibleBitmap(target, w, h);

  HGDIOBJ previousBack = SelectObject(back, andBack);
  HGDIOBJ previousObject = SelectObject(object, mask);
  HGDIOBJ previousMemory = SelectObject(memory, andMemory);
  HGDIOBJ previousSave = SelectObject(save, saved);

  // temp draws on the loaded bitmap itself, so its pixels are kept here and put back at the end;
  // otherwise later plain draws would show black where the key colour was.
  BitBlt(save, 0, 0, w, h, temp, 0, 0, SRCCOPY);
  // 1 where the picture is opaque.
  BitBlt(back, 0, 0, w, h, object, 0, 0, NOTSRCCOPY);
  // The canvas under the whole picture.
  BitBlt(memory, 0, 0, w, h, target, r.left - source.x + canvas->offset.x,
         r.top - source.y + canvas->offset.y, SRCCOPY);
  // The canvas where the picture is see-through, black elsewhere; the
  // monochrome sources expand through the fresh contexts' black text and
  // white background colours.
  BitBlt(memory, 0, 0, w, h, object, 0, 0, SRCAND);
  // The picture where it is opaque, black elsewhere: this changes the loaded
  // bitmap until it is put back below.
  BitBlt(temp, 0, 0, w, h, back, 0, 0, SRCAND);
  // Joins the halves: at a key-coloured pixel, canvas OR black leaves the canvas; at an opaque red
  // one, black OR red gives red.
  BitBlt(memory, 0, 0, w, h, temp, 0, 0, SRCPAINT);
  // memory holds the canvas under the whole picture, aligned so that source lands on r: with
  // r.left 100 and source.x 30, picture column 0 sits at 70 and column 30 at 100.
  BitBlt(target, r.left + canvas->offset.x, r.top + canvas->offset.y, r.width(), r.height(), memory,
         source.x, source.y, SRCCOPY);
  BitBlt(temp, 0, 0, w, h, save, 0, 0, SRCCOPY);

  if (previousBack) SelectObject(back, previousBack);
  if (previousObject) SelectObject(object, previousObject);
  if (previousMemory) SelectObject(memory, previousMemory);
  if (previousSave) SelectObject(save, previousSave);
  if (previousTemp) SelectObject(temp, previousTemp);
  DeleteObject(andBack);
  DeleteObject(andMemory);
  DeleteObject(saved);
  DeleteDC(back);
  DeleteDC(object);
  DeleteDC(memory);
  DeleteDC(save);
  DeleteDC(temp);
}
