// Drawing objects: device bitmaps, stock brushes and the default palette, the screen's device
// context, and the conversion of a device bitmap into a device-independent one.
//
// The screen is a true-colour device: a device bitmap keeps 24-bit colours. Its conversion to
// the 16-colour form maps each colour to the nearest entry of the palette selected into the
// device context, which starts as the default palette.
#pragma once

#include "platform/types.h"

#pragma pack(push, 1)
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// A header followed by its colour table; the table's length follows from the header.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
#pragma pack(pop)

static_assert(sizeof(RGBQUAD) == 4);
static_assert(offsetof(BITMAPINFO, bmiColors) == 40);

struct BITMAP {
  int16_t bmType;
  int16_t bmWidth;
  int16_t bmHeight;
  int16_t bmWidthBytes;
  BYTE bmPlanes;
  BYTE bmBitsPixel;
  void* bmBits;
};

// Stock objects.
constexpr int16_t LTGRAY_BRUSH = 1;
constexpr int16_t DEFAULT_PALETTE = 15;

constexpr UINT DIB_RGB_COLORS = 0;

// The default palette: the 16 colours of the standard VGA set.
constexpr int kDefaultPaletteEntries = 16;
extern const RGBQUAD kDefaultPalette[kDefaultPaletteEntries];

// A resource named by number.
inline LPCSTR MAKEINTRESOURCE(UINT id) {
  return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id));
}

HGDIOBJ GetStockObject(int16_t object);
// Deletes a bitmap; stock objects are never deleted (TRUE all the same). FALSE for no object.
BOOL DeleteObject(HGDIOBJ object);
// Fills a BITMAP for a bitmap; the number of bytes written, 0 for other objects or a short size.
int16_t GetObject(HGDIOBJ object, int16_t size, void* out);

// The bitmap resource `name` (MAKEINTRESOURCE of its id) as a device bitmap; null when the
// instance has no such resource or it is not an uncompressed 1, 4 or 8-bit bitmap.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

// The screen's device context (for any window); each one is released with ReleaseDC.
HDC GetDC(HWND window);
int16_t ReleaseDC(HWND window, HDC dc);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);  // the previous colour
COLORREF GetBkColor(HDC dc);

// Converts rows [startScan, startScan + scanLines) of the bitmap into the 4-bit form that `info`
// describes (biSize 40, the bitmap's width and height, 1 plane, BI_RGB), writing the colour
// table of the context's palette behind the header. With `bits` null it only completes the
// header (biSizeImage, biClrUsed 0) and the colour table. Returns the number of rows written (the
// bitmap's height when `bits` is null), 0 for anything it does not convert.
int16_t GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits,
                  BITMAPINFO* info, UINT usage);

// The typed forms of the object calls.
inline HBRUSH GetStockBrush(int16_t object) {
  return reinterpret_cast<HBRUSH>(GetStockObject(object));
}
inline HPALETTE GetStockPalette(int16_t object) {
  return reinterpret_cast<HPALETTE>(GetStockObject(object));
}
inline BOOL DeleteBitmap(HBITMAP bitmap) {
  return DeleteObject(reinterpret_cast<HGDIOBJ>(bitmap));
}

// Test control: the bitmaps and device contexts not yet deleted or released.
uint32_t liveGdiObjectCount();
