// Device contexts of the headless stand-in: a window's context draws into
// the window's own pixels, a memory context into the bitmap selected into
// it, and the screen's context into nothing. Also the context state the
// toolkit sets: background mode and colour, text colour, mapping mode.
#include "platform/headless/creation_counts.h"
#include "platform/headless/embedding.h"
#include "platform/headless/gdi_objects.h"
#include "platform/headless/never_destroyed_table.h"
#include "platform/headless/window_table.h"
#include "platform/win32.h"

#include <algorithm>
#include <map>
#include <memory>
#include <new>

namespace headless {
namespace gdi {
namespace {

constexpr DWORD errorInvalidHandle = 6;

// The map owns the contexts, and each key is the address of the context it holds. A handle is
// therefore good exactly as long as its entry is here.
std::map<HDC, std::unique_ptr<DeviceContext>>& contexts() {
  static NeverDestroyedTable<std::map<HDC, std::unique_ptr<DeviceContext>>> table;
  return table.get();
}

// A new context starts with stock objects in its slots, so SelectObject has a previous object to
// return from the first call on. Only a memory context gets a bitmap, the default one, until the
// caller selects another.
HDC newContext(DeviceContext::Kind kind, HWND window) {
  std::unique_ptr<DeviceContext> c(new (std::nothrow) DeviceContext);
  if (!c) return nullptr;
  c->kind = kind;
  c->window = window;
  c->pen = GetStockObject(BLACK_PEN);
  c->brush = GetStockObject(WHITE_BRUSH);
  c->font = GetStockObject(SYSTEM_FONT);
  if (kind == DeviceContext::MemoryContext) c->bitmap = defaultBitmap();
  // The handle is taken before the move, which leaves c null.
  HDC handle = reinterpret_cast<HDC>(c.get());
  contexts()[handle] = std::move(c);
  counts::deviceContextCreated();
  return handle;
}

// The entry leaves the table first, so the handle is already unknown when the objects are told
// that they are deselected. The local pointer keeps the context alive until its four slots have
// been read.
void freeContext(HDC handle) {
  auto& table = contexts();
  auto it = table.find(handle);
  if (it == table.end()) return;
  std::unique_ptr<DeviceContext> c = std::move(it->second);
  table.erase(it);
  noteDeselected(c->pen);
  noteDeselected(c->brush);
  noteDeselected(c->font);
  noteDeselected(c->bitmap);
}

// Keeps a window's pixels the size of its client area, keeping what is
// already drawn where the old and new sizes overlap.
void fitToClientArea(Window& w) {
  // A rectangle turned inside out counts as empty, so the sizes below are never negative.
  int width = std::max<LONG>(0, w.rect.right - w.rect.left);
  int height = std::max<LONG>(0, w.rect.bottom - w.rect.top);
  if (width == w.pixelWidth && height == w.pixelHeight &&
      w.pixels.size() == static_cast<size_t>(width) * height)
    return;
  // Going from 100x50 to 80x60 keeps the top left 80x50 pixels and leaves the ten new rows at 0,
  // which is black.
  std::vector<uint32_t> resized(static_cast<size_t>(width) * height, 0);
  int keepWidth = std::min(width, w.pixelWidth), keepHeight = std::min(height, w.pixelHeight);
  // The old pixels are copied only if the vector really has the recorded size; otherwise the row
  // offsets could point beyond its end.
  if (w.pixels.size() == static_cast<size_t>(w.pixelWidth) * w.pixelHeight)
    for (int y = 0; y < keepHeight; ++y)
      std::copy_n(w.pixels.begin() + static_cast<ptrdiff_t>(y) * w.pixelWidth, keepWidth,
                  resized.begin() + static_cast<ptrdiff_t>(y) * width);
  w.pixels.swap(resized);
  w.pixelWidth = width;
  w.pixelHeight = height;
  // The whole area counts as drawn after a change of size, not just the part that was added.
  w.drawn.add(RECT{0, 0, width, height});
}

}  // namespace

// The handle is only compared with the keys and never followed as a pointer, so an unknown one
// gives null instead of a bad read.
DeviceContext* findContext(HDC handle) {
  if (!handle) return nullptr;
  auto& table = contexts();
  auto it = table.find(handle);
  return it == table.end() ? nullptr : it->second.get();
}

// The surface borrows the pixels of the window or bitmap and must not be kept: a later call may
// resize the window and replace its storage. Without pixels to draw on (the screen, a window that
// is gone, an empty bitmap) it comes back as constructed, and callers test for that.
Surface surfaceOf(DeviceContext& c) {
  Surface s;
  if (c.kind == DeviceContext::WindowContext) {
    Window* w = findWindow(c.window);
    if (!w) return s;
    // The fit comes before the pointer is taken, because it may swap in a new vector.
    fitToClientArea(*w);
    s.pixels = w->pixels.data();
    s.width = w->pixelWidth;
    s.height = w->pixelHeight;
    s.drawn = &w->drawn;
  } else if (c.kind == DeviceContext::MemoryContext) {
    Bitmap* b = findBitmap(c.bitmap);
    if (!b || b->pixels.empty()) return s;
    s.pixels = b->pixels.data();
    s.width = b->width;
    s.height = b->height;
    s.monochrome = b->monochrome;
  }
  return s;
}

bool isMonochrome(const DeviceContext& c) {
  if (c.kind != DeviceContext::MemoryContext) return false;
  Bitmap* b = findBitmap(c.bitmap);
  return b && b->monochrome;
}

// Only OBJ_MEMDC narrows the count. With two window contexts and one memory context it gives 1 for
// OBJ_MEMDC and 3 for any other type.
int liveContextCount(int type) {
  int n = 0;
  for (auto& entry : contexts())
    if (type != OBJ_MEMDC || entry.second->kind == DeviceContext::MemoryContext) ++n;
  return n;
}

}  // namespace gdi
}  // namespace headless

using namespace headless::gdi;

// Each call makes a separate context with its own state, which lives until it is released. A null
// window means the screen, while a handle that names no window fails.
HDC GetDC(HWND window) {
  if (!window) return newContext(DeviceContext::ScreenContext, nullptr);
  if (!headless::findWindow(window)) return nullptr;
  return newContext(DeviceContext::WindowContext, window);
}

int ReleaseDC(HWND window, HDC dc) {
  DeviceContext* c = findContext(dc);
  // The window must be the one the context was made for; a screen context was stored with null and
  // so is released with null. Memory contexts are left to DeleteDC.
  if (!c || c->kind == DeviceContext::MemoryContext || c->window != window) return 0;
  freeContext(dc);
  // The embedder is told only after the context is freed, and only for a real window, since the
  // screen has no pixels to show.
  if (window)
    if (headless::Embedder* e = headless::embedder()) e->windowDrawn(window);
  return 1;
}

// The given context is only checked, not copied from: the new one starts with the default objects
// whatever dc had selected.
HDC CreateCompatibleDC(HDC dc) {
  if (dc && !findContext(dc)) {
    setError(errorInvalidHandle);
    return nullptr;
  }
  return newContext(DeviceContext::MemoryContext, nullptr);
}

BOOL DeleteDC(HDC dc) {
  if (!findContext(dc)) {
    setError(errorInvalidHandle);
    return FALSE;
  }
  freeContext(dc);
  return TRUE;
}

// The type of the object picks the slot, and the handle that was in it is returned so that the
// caller can put it back later. An object waiting to be deleted can't be selected again.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ handle) {
  DeviceContext* c = findContext(dc);
  Object* o = findObject(handle);
  if (!c || !o || o->deletePending) {
    setError(errorInvalidHandle);
    return nullptr;
  }
  HGDIOBJ* slot = nullptr;
  switch (o->type) {
    case OBJ_PEN: slot = &c->pen; break;
    case OBJ_BRUSH: slot = &c->brush; break;
    case OBJ_FONT: slot = &c->font; break;
    case OBJ_BITMAP:
      // Window and screen contexts take no bitmap. This refusal and the next return null without
      // setting an error.
      if (c->kind != DeviceContext::MemoryContext) return nullptr;
      // A bitmap can be in one context at a time.
      if (!o->stock && o->selections > 0 && c->bitmap != handle) return nullptr;
      // Stock bitmaps are exempt from that limit, and selecting the bitmap this context already
      // holds is allowed too.
      slot = &c->bitmap;
      break;
    default: return nullptr;
  }
  HGDIOBJ previous = *slot;
  *slot = handle;
  // The new object is noted before the old one is let go, so selecting the same object again never
  // leaves it unselected in between.
  noteSelected(handle);
  noteDeselected(previous);
  return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  DeviceContext* c = findContext(dc);
  if (!c) return nullptr;
  switch (type) {
    case OBJ_PEN: return c->pen;
    case OBJ_BRUSH: return c->brush;
    case OBJ_FONT: return c->font;
    case OBJ_BITMAP: return c->bitmap;
  }
  return nullptr;
}

int SetBkMode(HDC dc, int mode) {
  DeviceContext* c = findContext(dc);
  // 0 can stand for failure because neither valid mode has that value.
  if (!c || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = c->bkMode;
  c->bkMode = mode;
  return previous;
}

int GetBkMode(HDC dc) {
  DeviceContext* c = findContext(dc);
  return c ? c->bkMode : 0;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  DeviceContext* c = findContext(dc);
  if (!c) return CLR_INVALID;
  COLORREF previous = c->bkColor;
  // The top byte is dropped, so 0x02FF8040 is stored as 0xFF8040. A colour stored here can then
  // never equal CLR_INVALID, which GetBkColor returns for an unknown context.
  c->bkColor = color & 0xFFFFFF;
  return previous;
}

COLORREF GetBkColor(HDC dc) {
  DeviceContext* c = findContext(dc);
  return c ? c->bkColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  DeviceContext* c = findContext(dc);
  if (!c) return CLR_INVALID;
  COLORREF previous = c->textColor;
  // Masked as in SetBkColor, for the same reason.
  c->textColor = color & 0xFFFFFF;
  return previous;
}

COLORREF GetTextColor(HDC dc) {
  DeviceContext* c = findContext(dc);
  return c ? c->textColor : CLR_INVALID;
}

// Only the pixel mapping exists here: every other mode is refused, so the
// conversions below stay exact.
int SetMapMode(HDC dc, int mode) {
  DeviceContext* c = findContext(dc);
  if (!c || mode != MM_TEXT) return 0;
  int previous = c->mapMode;
  c->mapMode = mode;
  return previous;
}

int GetMapMode(HDC dc) {
  DeviceContext* c = findContext(dc);
  return c ? c->mapMode : 0;
}

BOOL DPtoLP(HDC dc, LPPOINT points, int count) {
  // The points stay as they are, but the arguments are still checked; a null array passes only
  // with a count of 0.
  if (!findContext(dc) || count < 0 || (count > 0 && !points)) return FALSE;
  return TRUE;  // device and logical units coincide in MM_TEXT with no origin
}
