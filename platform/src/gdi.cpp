/*
 * Keeps bitmaps, brushes, palettes and device contexts in one handle table and answers the GDI
 * calls on them in memory, with no screen behind them. LoadBitmap decodes a resource into
 * full-colour pixels, and GetDIBits maps those pixels back to the fixed default palette as a 4-bit
 * DIB. A device context carries just a palette and a background colour between calls. Code that
 * touches table entries holds the table's mutex from the lookup until it is done with the entry.
 */
#include "platform/gdi.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <variant>
#include <vector>

#include "handle_table.h"
#include "platform/resources.h"

// RGBQUAD stores blue, green, red and a reserved byte, so entry 1 is dark red, not dark blue.
// Pixel indexes written by GetDIBits refer to this order.
const RGBQUAD kDefaultPalette[kDefaultPaletteEntries] = {
    {0x00, 0x00, 0x00, 0}, {0x00, 0x00, 0x80, 0}, {0x00, 0x80, 0x00, 0}, {0x00, 0x80, 0x80, 0},
    {0x80, 0x00, 0x00, 0}, {0x80, 0x00, 0x80, 0}, {0x80, 0x80, 0x00, 0}, {0xC0, 0xC0, 0xC0, 0},
    {0x80, 0x80, 0x80, 0}, {0x00, 0x00, 0xFF, 0}, {0x00, 0xFF, 0x00, 0}, {0x00, 0xFF, 0xFF, 0},
    {0xFF, 0x00, 0x00, 0}, {0xFF, 0x00, 0xFF, 0}, {0xFF, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0xFF, 0},
};

namespace {

// Pixels are stored row by row without padding: pixel x of row y is at y * width + x.
struct Bitmap {
  int16_t width;
  int16_t height;
  std::vector<RGBQUAD> pixels;  // bottom row first
};
struct Brush {
  COLORREF color;
};
struct Palette {};  // the default palette is the only one
struct DeviceContext {
  uintptr_t palette;
  COLORREF background;
};
// Stock objects belong to the table: DeleteObject reports success for them but leaves them in
// place.
struct GdiObject {
  std::variant<Bitmap, Brush, Palette, DeviceContext> object;
  bool stock = false;
};

// The constructor adds the two stock objects before the table can be used, and their keys do not
// change afterwards. GetStockObject can therefore read them without the lock.
struct GdiTable {
  HandleTable<GdiObject> objects;
  uintptr_t lightGrayBrush;
  uintptr_t defaultPalette;
  GdiTable() {
    lightGrayBrush = objects.add(GdiObject{Brush{RGB(192, 192, 192)}, true});
    defaultPalette = objects.add(GdiObject{Palette{}, true});
  }
};

GdiTable& table() {
  static GdiTable* instance = new GdiTable;
  return *instance;
}

// Null for an unknown key and for an object of another kind, so a bitmap handle passed as a DC is
// refused. The caller holds the mutex for as long as it uses the pointer.
template <class Kind>
Kind* findKind(GdiTable& gdi, uintptr_t key) {
  GdiObject* found = gdi.objects.find(key);
  return found == nullptr ? nullptr : std::get_if<Kind>(&found->object);
}

constexpr DWORD kDibBitCount = 4;

// DIB rows are padded to whole 32-bit units. Nine pixels of 4 bits are 36 bits, which round up to
// 2 units, or 8 bytes.
uint32_t rowBytes(int32_t width, DWORD bitCount) {
  return (static_cast<uint32_t>(width) * bitCount + 31) / 32 * 4;
}

// Picks the smallest squared distance over red, green and blue; on a tie the lower index stays.
// Grey 0x90 is 768 from entry 8 (0x80) and 6912 from entry 7 (0xC0), so it becomes 8.
BYTE nearestPaletteIndex(const RGBQUAD& color) {
  BYTE best = 0;
  int32_t bestDistance = INT32_MAX;
  for (int i = 0; i < kDefaultPaletteEntries; ++i) {
    int32_t dr = color.rgbRed - kDefaultPalette[i].rgbRed;
    int32_t dg = color.rgbGreen - kDefaultPalette[i].rgbGreen;
    int32_t db = color.rgbBlue - kDefaultPalette[i].rgbBlue;
    int32_t distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<BYTE>(i);
    }
  }
  return best;
}

// Decodes an uncompressed 1, 4 or 8-bit packed DIB into device colours.
bool decodePackedDib(const BYTE* dib, DWORD size, Bitmap& bitmap) {
  BITMAPINFOHEADER header;
  if (dib == nullptr || size < sizeof header) return false;
  // Copied out because the resource bytes need not be aligned for the struct.
  std::memcpy(&header, dib, sizeof header);
  const DWORD bits = header.biBitCount;
  if (header.biSize < sizeof header || header.biWidth < 1 || header.biWidth > INT16_MAX ||
      header.biHeight < 1 || header.biHeight > INT16_MAX || header.biPlanes != 1 ||
      (bits != 1 && bits != 4 && bits != 8) || header.biCompression != BI_RGB) {
    return false;
  }
  // A count of 0 means the full table for the depth: 2, 16 or 256 colours.
  const uint64_t colours = header.biClrUsed != 0 ? header.biClrUsed : (1u << bits);
  const uint64_t stride = rowBytes(header.biWidth, bits);
  // Computed in 64 bits so that a large header size or colour count cannot wrap past the size
  // check. A 40-byte header with 16 colours puts the pixels at offset 104.
  const uint64_t bitsOffset = header.biSize + colours * 4;
  if (colours > (1u << bits) || bitsOffset + stride * header.biHeight > size) return false;
  bitmap.width = static_cast<int16_t>(header.biWidth);
  bitmap.height = static_cast<int16_t>(header.biHeight);
  bitmap.pixels.assign(static_cast<size_t>(header.biWidth) * header.biHeight, RGBQUAD{});
  for (int32_t y = 0; y < header.biHeight; ++y) {
    const BYTE* row = dib + bitsOffset + stride * y;
    for (int32_t x = 0; x < header.biWidth; ++x) {
      const uint32_t bitIndex = static_cast<uint32_t>(x) * bits;
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12, which is
      // byte 1 with shift 0, the low half.
      const uint32_t shift = 8 - bits - bitIndex % 8;
      const uint32_t index = (row[bitIndex / 8] >> shift) & ((1u << bits) - 1);
      RGBQUAD colour{};
      // An index beyond a shortened colour table stays black instead of reading pixel data as a
      // colour.
      if (index < colours) std::memcpy(&colour, dib + header.biSize + index * 4, 4);
      bitmap.pixels[static_cast<size_t>(y) * header.biWidth + x] = colour;
    }
  }
  return true;
}

}  // namespace

HGDIOBJ GetStockObject(int16_t object) {
  GdiTable& gdi = table();
  switch (object) {
    case LTGRAY_BRUSH:
      return handleOf<HGDIOBJ>(gdi.lightGrayBrush);
    case DEFAULT_PALETTE:
      return handleOf<HGDIOBJ>(gdi.defaultPalette);
    default:
      return nullptr;
  }
}

// Device contexts are refused here, as they go back through ReleaseDC.
BOOL DeleteObject(HGDIOBJ object) {
  GdiTable& gdi = table();
  std::lock_guard guard(gdi.objects.mutex());
  GdiObject* found = gdi.objects.find(keyOf(object));
  if (found == nullptr || std::holds_alternative<DeviceContext>(found->object)) return FALSE;
  if (!found->stock) gdi.objects.remove(keyOf(object));
  return TRUE;
}

// Describes every bitmap as 24-bit, whatever depth it was loaded from. Returns the bytes written,
// or 0 when the handle is no bitmap or the buffer is too small.
int16_t GetObject(HGDIOBJ object, int16_t size, void* out) {
  GdiTable& gdi = table();
  std::lock_guard guard(gdi.objects.mutex());
  const Bitmap* bitmap = findKind<Bitmap>(gdi, keyOf(object));
  if (bitmap == nullptr || out == nullptr || size < static_cast<int16_t>(sizeof(BITMAP))) return 0;
  BITMAP description{};
  description.bmWidth = bitmap->width;
  description.bmHeight = bitmap->height;
  // Three bytes a pixel, rounded up to an even count: a width of 5 gives 15, then 16.
  description.bmWidthBytes = static_cast<int16_t>((bitmap->width * 3 + 1) / 2 * 2);
  description.bmPlanes = 1;
  description.bmBitsPixel = 24;
  std::memcpy(out, &description, sizeof description);
  return sizeof description;
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
  // The name is a resource number from 1 to 0xFFFF carried in the pointer; a real string address
  // lies above that and is refused.
  const uintptr_t id = reinterpret_cast<uintptr_t>(name);
  if (id == 0 || id > 0xFFFF) return nullptr;
  const BitmapResource* resource = FindBitmapResource(instance, static_cast<UINT>(id));
  Bitmap bitmap;
  if (resource == nullptr || !decodePackedDib(resource->packedDib, resource->size, bitmap)) {
    return nullptr;
  }
  // The lock is taken after decoding, so other calls do not wait for it. A full table gives key 0,
  // which becomes a null handle.
  GdiTable& gdi = table();
  std::lock_guard guard(gdi.objects.mutex());
  return handleOf<HBITMAP>(gdi.objects.add(GdiObject{std::move(bitmap)}));
}

// Each call makes a new context with a white background, and it holds a key until ReleaseDC. The
// window is ignored.
HDC GetDC(HWND) {
  GdiTable& gdi = table();
  std::lock_guard guard(gdi.objects.mutex());
  return handleOf<HDC>(
      gdi.objects.add(GdiObject{DeviceContext{gdi.defaultPalette, RGB(255, 255, 255)}}));
}

int16_t ReleaseDC(HWND, HDC dc) {
  GdiTable& gdi = table();
  std::lock_guard guard(gdi.objects.mutex());
  if (findKind<DeviceContext>(gdi, keyOf(dc)) == nullptr) return 0;
  gdi.objects.remove(keyOf(dc));
  return 1;
}

// Returns the palette selected before, so the caller can put it back. Null means that either
// handle was of the wrong kind, and the context is then unchanged.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
  GdiTable& gdi = table();
  std::lock_guard guard(gdi.objects.mutex());
  DeviceContext* context = findKind<DeviceContext>(gdi, keyOf(dc));
  if (context == nullptr || findKind<Palette>(gdi, keyOf(palette)) == nullptr) return nullptr;
  HPALETTE previous = handleOf<HPALETTE>(context->palette);
  context->palette = keyOf(palette);
  return previous;
}

UINT RealizePalette(HDC dc) {
  GdiTable& gdi = table();
  std::lock_guard guard(gdi.objects.mutex());
  return findKind<DeviceContext>(gdi, keyOf(dc)) == nullptr ? 0 : kDefaultPaletteEntries;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  GdiTable& gdi = table();
  std::lock_guard guard(gdi.objects.mutex());
  DeviceContext* context = findKind<DeviceContext>(gdi, keyOf(dc));
  if (context == nullptr) return 0;
  // Returns the old colour. Black is also 0, so the result alone does not tell a failure from a
  // black background.
  return std::exchange(context->background, color);
}

COLORREF GetBkColor(HDC dc) {
  GdiTable& gdi = table();
  std::lock_guard guard(gdi.objects.mutex());
  DeviceContext* context = findKind<DeviceContext>(gdi, keyOf(dc));
  return context == nullptr ? 0 : context->background;
}

// The caller fills in the header, which must ask for exactly the bitmap's size at 4 bits,
// uncompressed. The memory at info must have room for the whole palette behind the header.
int16_t GetDIBits(HDC dc, HBITMAP bitmapHandle, UINT startScan, UINT scanLines, void* bits,
                  BITMAPINFO* info, UINT usage) {
  GdiTable& gdi = table();
  std::lock_guard guard(gdi.objects.mutex());
  const Bitmap* bitmap = findKind<Bitmap>(gdi, keyOf(bitmapHandle));
  if (findKind<DeviceContext>(gdi, keyOf(dc)) == nullptr || bitmap == nullptr || info == nullptr ||
      usage != DIB_RGB_COLORS) {
    return 0;
  }
  BITMAPINFOHEADER& header = info->bmiHeader;
  if (header.biSize != sizeof(BITMAPINFOHEADER) || header.biWidth != bitmap->width ||
      header.biHeight != bitmap->height || header.biPlanes != 1 ||
      header.biBitCount != kDibBitCount || header.biCompression != BI_RGB) {
    return 0;
  }
  const uint32_t stride = rowBytes(bitmap->width, kDibBitCount);
  // The size is that of the whole bitmap, even when fewer scan lines are asked for.
  header.biSizeImage = stride * static_cast<uint32_t>(bitmap->height);
  header.biClrUsed = 0;
  // The colour table lies behind the header, not in the one-entry array the struct declares.
  std::memcpy(reinterpret_cast<BYTE*>(info) + sizeof(BITMAPINFOHEADER), kDefaultPalette,
              sizeof kDefaultPalette);
  // Without a pixel buffer this is a query: header and colour table are filled in and the full
  // height is returned.
  if (bits == nullptr) return bitmap->height;
  const uint32_t height = static_cast<uint32_t>(bitmap->height);
  if (startScan >= height) return 0;
  // Scan 0 is the bottom row. Of 10 rows, asking for 5 from scan 8 gives 2; the check above keeps
  // the subtraction from wrapping.
  const uint32_t rows = std::min<uint32_t>(scanLines, height - startScan);
  BYTE* out = static_cast<BYTE*>(bits);
  for (uint32_t row = 0; row < rows; ++row) {
    BYTE* line = out + static_cast<size_t>(row) * stride;
    // The indexes are OR-ed in below, so the line must start at zero; this also clears the
    // padding.
    std::memset(line, 0, stride);
    const RGBQUAD* source = &bitmap->pixels[static_cast<size_t>(startScan + row) * bitmap->width];
    for (int32_t x = 0; x < bitmap->width; ++x) {
      const BYTE index = nearestPaletteIndex(source[x]);
      // Two pixels share a byte, the left one in the high half: indexes 1, 2, 3 become 0x12, 0x30.
      line[x / 2] |= static_cast<BYTE>(x % 2 == 0 ? index << 4 : index);
    }
  }
  return static_cast<int16_t>(rows);
}

// Leaves out the two stock objects, which are never removed. Device contexts not yet released are
// counted.
uint32_t liveGdiObjectCount() {
  GdiTable& gdi = table();
  std::lock_guard guard(gdi.objects.mutex());
  return static_cast<uint32_t>(gdi.objects.size() - 2);
}
